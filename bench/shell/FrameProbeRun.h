#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The frame probe's run, shared by the benchmarks that measure a player's steady frame. TESSALY_FRAME_PROBE
// names the probe's binary.
namespace steadyframebench
{
struct ProbeRun
{
    unsigned long long frames = 0;
    unsigned long long allocations = 0;
    unsigned long long heapAllocations = 0;
    // The managed objects the main thread made, where a game's scripts run.
    unsigned long long managedObjects = 0;
    // With driver allocations asked for: those of the allocations made inside GL calls (Mesa's).
    unsigned long long driverAllocations = 0;
    unsigned long long driverHeapAllocations = 0;
    double seconds = 0.0;
    // With a plain loop asked for: the GL calls of the device's recorded frame and of the plain loop's,
    // whether the loop drew the device's picture, and how long its frames took.
    unsigned long long deviceGLCalls = 0;
    unsigned long long plainGLCalls = 0;
    bool plainPictureSame = false;
    int plainFrames = 0;
    double plainSeconds = 0.0;
};

// One run of the frame probe, with the player options given after the bundle and clock: its steady
// turns' frames, allocations and time, all zero when it failed. With plainLoopFrames, the probe then
// records a frame and times that many frames of its plain GL loop; with driverAllocations it counts
// the allocations made inside GL calls apart.
// Its output (the scripts' log lines too) goes to a file read once it has ended: a pipe read while it runs
// would charge every flushed line with waking this reader, which is the terminal's cost, not the frame's.
inline ProbeRun RunProbe(const std::string& bundle, int warmup, int turns, const std::string& options = "",
                         int plainLoopFrames = 0, bool driverAllocations = false)
{
    char folder[] = "/tmp/tessaly-shell-bench-XXXXXX";
    ProbeRun run;
    if (mkdtemp(folder) == nullptr)
        return run;
    const std::string home = folder;
    const std::string outputPath = home + "/output.txt";
    const std::string command = "XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                                "/data XDG_CACHE_HOME=" + home + "/cache XDG_STATE_HOME=" + home + "/state " +
                                TESSALY_FRAME_PROBE + " " + std::to_string(warmup) + " " + std::to_string(turns) +
                                (plainLoopFrames > 0 ? " --plain-loop " + std::to_string(plainLoopFrames) : "") +
                                (driverAllocations ? " --driver-allocations" : "") + " --bundle " + bundle +
                                " --fixed-dt 0.016666 " + options + " >" + outputPath + " 2>/dev/null";
    if (std::system(command.c_str()) == 0)
    {
        if (FILE* output = std::fopen(outputPath.c_str(), "r"))
        {
            char line[4096];
            while (std::fgets(line, sizeof(line), output) != nullptr)
            {
                // A value counts only from its own line: sscanf stores what it matched before a mismatch.
                unsigned long long count = 0, presents = 0;
                int turnCount = 0;
                double seconds = 0.0;
                if (std::sscanf(line, "-> %llu frames ran and %llu were presented", &count, &presents) == 2)
                    run.frames = count;
                else if (std::sscanf(line, "-> %llu allocations in %d turns", &count, &turnCount) == 2)
                    run.allocations = count;
                else if (std::sscanf(line, "-> %llu of them inside GL calls, %llu of those", &count, &presents) == 2)
                {
                    run.driverAllocations = count;
                    run.driverHeapAllocations = presents;
                }
                // sscanf returns 1 for any line that begins with a number (the managed objects' line after it
                // too), so the heap's line is told by its text.
                else if (std::strstr(line, " of them from a heap") != nullptr &&
                         std::sscanf(line, "-> %llu", &count) == 1)
                    run.heapAllocations = count;
                else if (std::strstr(line, " managed objects made on the main thread") != nullptr &&
                         std::sscanf(line, "-> %llu", &count) == 1)
                    run.managedObjects = count;
                else if (std::sscanf(line, "-> the turns took %lf s", &seconds) == 1)
                    run.seconds = seconds;
                else if (std::sscanf(line, "-> the device made %llu GL calls", &count) == 1)
                    run.deviceGLCalls = count;
                else if (std::sscanf(line, "-> the plain loop makes %llu GL calls", &count) == 1)
                {
                    run.plainGLCalls = count;
                    run.plainPictureSame = std::strstr(line, "the device's picture") != nullptr;
                }
                else if (std::sscanf(line, "-> the plain loop's %d frames took %lf s", &turnCount, &seconds) == 2)
                {
                    run.plainFrames = turnCount;
                    run.plainSeconds = seconds;
                }
            }
            std::fclose(output);
        }
    }
    std::system(("rm -rf " + home).c_str());
    return run;
}

// The plain GL loop's frame of one probe run, its picture checked against the device's first: 600 frames of it
// timed, with the GL calls of the loop's frame and of the device's frame it replays.
inline void MeasurePlainGLLoop(benchmark::State& state, const std::string& bundle, int warmup,
                               const std::string& options)
{
    unsigned long long glCalls = 0;
    unsigned long long deviceGLCalls = 0;
    for (auto _ : state)
    {
        const ProbeRun run = RunProbe(bundle, warmup, 2, options, 600);
        if (run.plainFrames == 0 || !run.plainPictureSame)
        {
            state.SkipWithError(run.plainFrames == 0 ? "the frame probe did not run the plain loop"
                                                     : "the plain loop drew another picture than the device");
            return;
        }
        state.SetIterationTime(run.plainSeconds / double(run.plainFrames));
        glCalls = run.plainGLCalls;
        deviceGLCalls = run.deviceGLCalls;
    }
    state.counters["gl_calls_per_frame"] = double(glCalls);
    // The device's calls in the very frame the loop replays, for the calls' row.
    state.counters["device_gl_calls_per_frame"] = double(deviceGLCalls);
}

} // namespace steadyframebench
