#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/shell/FrameProbeRun.h"

namespace gamerunbench
{
// The committed replay: New Game and Start on the title screen, the party's taps, then End Turn until the
// victory and its results screen.
const std::string kReplay = std::string(TESSALY_CONTENT_DIR) + "/replays/first-battle.txt";
constexpr int kReplayFrames = 2544;

// The title's taps and the set-up's alone, at the frame probe's clock: the first party turn then waits for the player,
// and every frame after is a steady battle frame (the board, the units, the HUD and the waiting turn).
std::string TitleTapsOnly()
{
    static std::string path;
    if (!path.empty())
        return path;
    char folder[] = "/tmp/tessaly-game-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return path;
    path = std::string(folder) + "/title-taps.txt";
    // New Game and Start, then the new game's set-up: the name's OK, the team's Confirm and Yes, the saved
    // notice and To Battle.
    std::ofstream(path) << "5 touch 1 began 558.5 150\n6 touch 1 ended 558.5 150\n"
                           "12 touch 1 began 558.5 281.3\n13 touch 1 ended 558.5 281.3\n"
                           "30 touch 1 began 333.5 267.5\n31 touch 1 ended 333.5 267.5\n"
                           "45 touch 1 began 583.5 340\n46 touch 1 ended 583.5 340\n"
                           "60 touch 1 began 273.5 227.5\n61 touch 1 ended 273.5 227.5\n"
                           "103 touch 1 began 333.5 187.5\n104 touch 1 ended 333.5 187.5\n"
                           "118 touch 1 began 583.5 347.5\n119 touch 1 ended 583.5 347.5\n";
    return path;
}

// 1,200 warm-up turns (20 s of game time: the title, the new game's set-up, the loading scene and the battle's
// opening), then 3,000 turns timed inside the player. The counters are the engine's allocations a frame; the goal is
// none.
void BM_BattleSteadyFrame(benchmark::State& state)
{
    const std::string input = TitleTapsOnly();
    if (input.empty())
    {
        state.SkipWithError("no folder for the input file");
        return;
    }
    unsigned long long frames = 0, allocations = 0, heapAllocations = 0;
    for (auto _ : state)
    {
        const steadyframebench::ProbeRun run =
            steadyframebench::RunProbe(TESSALY_GAME_BUNDLE, 1200, 3000, "--input " + input);
        if (run.frames == 0)
        {
            state.SkipWithError("the frame probe did not run");
            return;
        }
        state.SetIterationTime(run.seconds / double(run.frames));
        frames += run.frames;
        allocations += run.allocations;
        heapAllocations += run.heapAllocations;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["heap allocs/frame"] = double(heapAllocations) / double(frames);
}
BENCHMARK(BM_BattleSteadyFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// One whole player run in a state folder of its own, timed from outside: start-up, every frame and the
// exit. False when it failed or, given a line to look for, did not print it.
bool TimedRun(const std::string& options, const char* expected, double& seconds)
{
    char folder[] = "/tmp/tessaly-game-bench-run-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return false;
    const std::string home = folder;
    const std::string output = home + "/output.txt";
    const std::string command = "XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                                "/data XDG_CACHE_HOME=" + home + "/cache XDG_STATE_HOME=" + home + "/state " +
                                TESSALY_PLAYER + " " + options + " >" + output + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    const bool ran = std::system(command.c_str()) == 0;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream file(output);
    const std::string printed(std::istreambuf_iterator<char>(file), {});
    std::system(("rm -rf " + home).c_str());
    return ran && (expected == nullptr || printed.find(expected) != std::string::npos);
}

void MeasureRun(benchmark::State& state, const std::string& options, const char* expected)
{
    for (auto _ : state)
    {
        double seconds = 0.0;
        if (!TimedRun(options, expected, seconds))
        {
            state.SkipWithError("the player run failed or did not end as it should");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The replay from the title to the saved game, as make run plays it.
void BM_ReplayWholeRun(benchmark::State& state)
{
    MeasureRun(state,
               std::string("--bundle ") + TESSALY_GAME_BUNDLE + " --input " + kReplay +
                   " --fixed-dt 0.0333333 --frames " + std::to_string(kReplayFrames),
               "GameDataStore: saving after");
}
BENCHMARK(BM_ReplayWholeRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: the sample bundle played for as many frames on the same clock.
void BM_SampleRunOfTheReplaysFrames(benchmark::State& state)
{
    MeasureRun(state,
               std::string("--bundle ") + TESSALY_SAMPLE_BUNDLE + " --fixed-dt 0.0333333 --frames " +
                   std::to_string(kReplayFrames),
               nullptr);
}
BENCHMARK(BM_SampleRunOfTheReplaysFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace gamerunbench
