// The player, with a display link of its own added ahead of the shell's: its readings of the engine's
// allocation counters and the clock at the start of two refreshes bracket whole turns of the run loop
// (their deferred calls, frames and presents). After the warm-up turns it prints how many allocations
// the next turns made and how many of them went to a heap, how many frames the shell ran and the main
// display presented in them and how long they took, then ends the process. The fixed clock never
// sleeps, so the time is all the loop's own work (the shell bench divides it by the frames).
//
// usage: tessaly-frame-probe WARMUP TURNS [player options]
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/TessalyDisplaySurface.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellMain.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
int s_Warmup = 0;
int s_Turns = 0;
int s_Turn = 0;
uint64_t s_AllocationsBefore = 0;
uint64_t s_HeapAllocationsBefore = 0;
uint64_t s_FramesBefore = 0;
uint64_t s_PresentsBefore = 0;
timespec s_StartedAt{};

double SecondsSince(const timespec& start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9;
}

uint64_t MainDisplayPresents()
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const TessalyDisplaySurfaceBase* surface = main ? main->surface() : nullptr;
    if (surface == nullptr)
        return 0;
    if (surface->api == kRenderingAPIMetal)
    {
        const auto* metal = static_cast<const TessalyDisplaySurfaceMTL*>(surface);
        return metal->layer ? metal->layer->PresentedFrameCount() : 0;
    }
    const auto* gles = static_cast<const TessalyDisplaySurfaceGLES*>(surface);
    return gles->layer ? gles->layer->PresentedSequence() : 0;
}

void Report()
{
    const double seconds = SecondsSince(s_StartedAt);
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount() - s_AllocationsBefore;
    const uint64_t heapAllocations = AllocatorRegistryInstance().GetHeapAllocationCount() - s_HeapAllocationsBefore;
    std::printf("-> %llu allocations in %d turns after %d\n", static_cast<unsigned long long>(allocations), s_Turns,
                s_Warmup);
    std::printf("-> %llu of them from a heap\n", static_cast<unsigned long long>(heapAllocations));
    std::printf("-> %llu frames ran and %llu were presented in them\n",
                static_cast<unsigned long long>(ShellFramesRun() - s_FramesBefore),
                static_cast<unsigned long long>(MainDisplayPresents() - s_PresentsBefore));
    std::printf("-> the turns took %.9f s\n", seconds);
    std::fflush(stdout);
}

// Reads at the start of a refresh, before the shell's link fires in it.
void Sample()
{
    s_Turn++;
    if (s_Turn == s_Warmup)
    {
        s_FramesBefore = ShellFramesRun();
        s_PresentsBefore = MainDisplayPresents();
        clock_gettime(CLOCK_MONOTONIC, &s_StartedAt);
        s_AllocationsBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
        s_HeapAllocationsBefore = AllocatorRegistryInstance().GetHeapAllocationCount();
    }
    if (s_Turn < s_Warmup + s_Turns)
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
    ios::DisplayLink sampler(&Sample);
    sampler.AddToRunLoop(ios::RunLoop::Main());
    argv[2] = argv[0];
    return RunShellMain(argc - 2, argv + 2);
}
