#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
constexpr const char* kReplayClock = "0.0333333";

// A battle's replay up to its opening's last tap (the stage panel's Continue): the first party turn then waits
// for the player, and every frame after is a steady battle frame (the board, the units, the HUD, the turn order
// and its timed refreshes). The file is written once a run for each battle.
struct SteadyBattle
{
    const char* name;
    std::string replay;
    int lastTapFrame;
    // The run-loop turns (two a frame) before the timed ones: the last tap's frame and the turn's opening.
    int warmupTurns;
};

const std::string kCampaignReplay = std::string(TESSALY_CONTENT_DIR) + "/replays/campaign.txt";

// The first battle's from its own replay; the Pass's, the Keep's, the Marsh's and the Sea Keep's from the whole
// campaign's taps (the Sea Keep's opening ends on the Skip that closes its last line).
const SteadyBattle kSteadyBattles[] = {
    {"Homeland", kReplay, 480, 1300},
    {"Pass", kCampaignReplay, 3859, 8340},
    {"Keep", kCampaignReplay, 7294, 14928},
    {"Marsh", kCampaignReplay, 12372, 25084},
    {"Sea Keep", kCampaignReplay, 16074, 32488},
};

std::string OpeningTapsOnly(const SteadyBattle& battle)
{
    static std::string paths[std::size(kSteadyBattles)];
    std::string& path = paths[&battle - kSteadyBattles];
    if (!path.empty())
        return path;
    char folder[] = "/tmp/tessaly-game-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return path;
    std::ifstream replay(battle.replay);
    std::string kept;
    for (std::string line; std::getline(replay, line);)
    {
        int frame = 0;
        char event[16] = {};
        if (std::sscanf(line.c_str(), "%d %15s", &frame, event) == 2 && frame <= battle.lastTapFrame &&
            std::string(event) == "touch")
            kept += line + "\n";
    }
    path = std::string(folder) + "/opening-taps.txt";
    std::ofstream(path) << kept;
    return path;
}

// After the warm-up, 3,000 turns timed inside the player. The counters are the engine's allocations a frame,
// those of them that went to a heap, and the managed objects the game made a frame; the goal for each is none.
void BM_BattleSteadyFrame(benchmark::State& state)
{
    const SteadyBattle& battle = kSteadyBattles[state.range(0)];
    const std::string input = OpeningTapsOnly(battle);
    if (input.empty())
    {
        state.SkipWithError("no folder for the input file");
        return;
    }
    unsigned long long frames = 0, allocations = 0, heapAllocations = 0, managedObjects = 0;
    for (auto _ : state)
    {
        const steadyframebench::ProbeRun run =
            steadyframebench::RunProbe(TESSALY_GAME_BUNDLE, battle.warmupTurns, 3000,
                                       "--fixed-dt " + std::string(kReplayClock) + " --input " + input);
        if (run.frames == 0)
        {
            state.SkipWithError("the frame probe did not run");
            return;
        }
        state.SetIterationTime(run.seconds / double(run.frames));
        frames += run.frames;
        allocations += run.allocations;
        heapAllocations += run.heapAllocations;
        managedObjects += run.managedObjects;
    }
    state.SetLabel(battle.name);
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["heap allocs/frame"] = double(heapAllocations) / double(frames);
    state.counters["managed objects/frame"] = double(managedObjects) / double(frames);
}
BENCHMARK(BM_BattleSteadyFrame)
    ->DenseRange(0, std::size(kSteadyBattles) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

// Each battle frame's reference, as the sample's is (bench/shell): after the same opening, the probe records
// one waiting turn's frame through the device's GL wrapper and replays it as a plain GL ES loop with only
// the state changes it needs, its picture checked against the device's; 600 frames of it are timed.
void BM_BattlePlainGLLoop(benchmark::State& state)
{
    const SteadyBattle& battle = kSteadyBattles[state.range(0)];
    const std::string input = OpeningTapsOnly(battle);
    if (input.empty())
    {
        state.SkipWithError("no folder for the input file");
        return;
    }
    steadyframebench::MeasurePlainGLLoop(state, TESSALY_GAME_BUNDLE, battle.warmupTurns,
                                         "--fixed-dt " + std::string(kReplayClock) + " --input " + input);
    state.SetLabel(battle.name);
}
BENCHMARK(BM_BattlePlainGLLoop)
    ->DenseRange(0, std::size(kSteadyBattles) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

// One whole player run in a state folder of its own, timed from outside: start-up, every frame and the
// exit, with the largest resident size it reached in kilobytes. False when it failed or, given a line to
// look for, did not print it.
bool TimedRun(const std::string& options, const char* expected, double& seconds, long& peakKilobytes)
{
    char folder[] = "/tmp/tessaly-game-bench-run-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return false;
    const std::string home = folder;
    const std::string output = home + "/output.txt";
    const std::string command = "XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                                "/data XDG_CACHE_HOME=" + home + "/cache XDG_STATE_HOME=" + home + "/state " +
                                TESSALY_PLAYER + " " + options + " >" + output + " 2>/dev/null";
    // Waited for by its id, so that the resident size is this run's (the shell's and the player's) alone.
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t shell = 0;
    int status = -1;
    rusage usage{};
    const bool ran = posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
                     wait4(shell, &status, 0, &usage) == shell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakKilobytes = usage.ru_maxrss;
    std::ifstream file(output);
    const std::string printed(std::istreambuf_iterator<char>(file), {});
    std::system(("rm -rf " + home).c_str());
    return ran && (expected == nullptr || printed.find(expected) != std::string::npos);
}

// The counters: the frames a second of the whole runs (start-up and exit in them) and the largest
// resident size any of them reached.
void MeasureRun(benchmark::State& state, const std::string& options, const char* expected, int frames)
{
    double totalSeconds = 0.0;
    long peakKilobytes = 0;
    for (auto _ : state)
    {
        double seconds = 0.0;
        long kilobytes = 0;
        if (!TimedRun(options, expected, seconds, kilobytes))
        {
            state.SkipWithError("the player run failed or did not end as it should");
            return;
        }
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        peakKilobytes = std::max(peakKilobytes, kilobytes);
    }
    state.counters["frames/s"] = double(frames) * double(state.iterations()) / totalSeconds;
    state.counters["peak MiB"] = double(peakKilobytes) / 1024.0;
}

// The replay from the title to the saved game, as make run plays it.
void BM_ReplayWholeRun(benchmark::State& state)
{
    MeasureRun(state,
               std::string("--bundle ") + TESSALY_GAME_BUNDLE + " --input " + kReplay + " --fixed-dt " + kReplayClock +
                   " --frames " + std::to_string(kReplayFrames),
               "GameDataStore: saving after", kReplayFrames);
}
BENCHMARK(BM_ReplayWholeRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: the sample bundle played for as many frames on the same clock.
void BM_SampleRunOfTheReplaysFrames(benchmark::State& state)
{
    MeasureRun(state,
               std::string("--bundle ") + TESSALY_SAMPLE_BUNDLE + " --fixed-dt " + kReplayClock + " --frames " +
                   std::to_string(kReplayFrames),
               nullptr, kReplayFrames);
}
BENCHMARK(BM_SampleRunOfTheReplaysFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole campaign's replay, from a new game on the title through the four battles and the duel to the
// ending and the title's parade, for the frames its digest plays, on the same clock; its screenshot lines
// write nothing without a folder for them. Its frames a second and peak resident size are set beside the
// first battle's run: the sample bundle's frames cost several times the game's, too much to play 13,908.
constexpr int kCampaignFrames = 13908;

void BM_CampaignReplay(benchmark::State& state)
{
    MeasureRun(state,
               std::string("--bundle ") + TESSALY_GAME_BUNDLE + " --input " + kCampaignReplay + " --fixed-dt " +
                   kReplayClock + " --frames " + std::to_string(kCampaignFrames),
               "GameDataStore: saving after", kCampaignFrames);
}
BENCHMARK(BM_CampaignReplay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace gamerunbench
