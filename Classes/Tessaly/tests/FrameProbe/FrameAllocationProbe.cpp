// The player, with a display link of its own added ahead of the shell's: at each refresh it reads the
// engine's allocation counter, so two readings bracket one whole turn of the run loop (its deferred
// calls, the frame and the present). After the warm-up turns it prints how many allocations the next
// turns made, and in which, with how many frames the shell ran and the main display presented in
// them, then ends the process.
//
// usage: tessaly-frame-probe WARMUP TURNS [player options]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/TessalyDisplaySurface.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellMain.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
int s_Warmup = 0;
int s_Turns = 0;
int s_Turn = 0;
std::vector<uint64_t> s_Readings;
uint64_t s_FramesBefore = 0;
uint64_t s_PresentsBefore = 0;

uint64_t MainDisplayPresents()
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const TessalyDisplaySurfaceGLES* surface = main ? main->surfaceGLES() : nullptr;
    return surface && surface->layer ? surface->layer->PresentedSequence() : 0;
}

void Report()
{
    uint64_t total = 0;
    int turnsThatAllocated = 0;
    std::printf("-> allocations per turn after %d turns:", s_Warmup);
    for (int i = 1; i <= s_Turns; i++)
    {
        const uint64_t made = s_Readings[i] - s_Readings[i - 1];
        total += made;
        if (made == 0)
            continue;
        turnsThatAllocated++;
        if (turnsThatAllocated <= 10)
            std::printf(" turn %d: %llu;", s_Warmup + i, static_cast<unsigned long long>(made));
    }
    std::printf("\n-> %llu allocations in %d turns\n", static_cast<unsigned long long>(total), s_Turns);
    std::printf("-> %llu frames ran and %llu were presented in them\n",
                static_cast<unsigned long long>(ShellFramesRun() - s_FramesBefore),
                static_cast<unsigned long long>(MainDisplayPresents() - s_PresentsBefore));
    std::fflush(stdout);
}

void Sample()
{
    s_Turn++;
    if (s_Turn < s_Warmup)
        return;
    if (s_Readings.empty())
    {
        s_FramesBefore = ShellFramesRun();
        s_PresentsBefore = MainDisplayPresents();
    }
    s_Readings.push_back(AllocatorRegistryInstance().GetTotalAllocationCount());
    if (static_cast<int>(s_Readings.size()) <= s_Turns)
        return;
    Report();
    std::_Exit(0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (s_Warmup = std::atoi(argv[1])) < 1 || (s_Turns = std::atoi(argv[2])) < 1)
    {
        std::fprintf(stderr, "usage: tessaly-frame-probe WARMUP TURNS [player options]\n");
        return 2;
    }
    s_Readings.reserve(static_cast<size_t>(s_Turns) + 1);
    ios::DisplayLink sampler(&Sample);
    sampler.AddToRunLoop(ios::RunLoop::Main());
    argv[2] = argv[0];
    return RunShellMain(argc - 2, argv + 2);
}
