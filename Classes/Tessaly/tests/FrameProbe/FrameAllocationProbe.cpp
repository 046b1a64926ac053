// The player, with a display link of its own added ahead of the shell's: its readings of the engine's
// allocation counters and the clock at the start of two refreshes bracket whole turns of the run loop
// (their deferred calls, frames and presents). After the warm-up turns it prints how many allocations
// the next turns made and how many of them went to a heap, how many managed objects the main thread
// made in them (the game's scripts run there), how many frames the shell ran and the main
// display presented in them and how long they took, then ends the process. The fixed clock never
// sleeps, so the time is all the loop's own work (the shell bench divides it by the frames).
//
//
// With --plain-loop FRAMES it then records the next turn's GL calls through the OpenGL ES device's
// wrapper, builds the plain loop of that frame (GLFrameRecording.h), checks that the loop draws the
// device's picture and times FRAMES frames of it.
//
// With --driver-allocations it also counts, in the timed turns, the allocations made inside the OpenGL
// ES device's GL calls: Mesa's, which its C++ makes through the engine's global new.
//
// The player's --draw-frames holds for the warm-up alone: the timed turns and those after them draw every
// frame, and with OpenGL ES it prints how many timed turns followed a frame whose draws reached no GL.
//
// usage: tessaly-frame-probe WARMUP TURNS [--plain-loop FRAMES] [--driver-allocations] [player options]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/TessalyDisplaySurface.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellMain.h"
#include "Classes/Tessaly/tests/FrameProbe/GLFrameRecording.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

namespace
{
int s_Warmup = 0;
int s_Turns = 0;
int s_Turn = 0;
int s_PlainLoopFrames = 0;
bool s_CountDriverAllocations = false;
uint64_t s_FramesBeforeRecording = 0;
uint64_t s_AllocationsBefore = 0;
uint64_t s_HeapAllocationsBefore = 0;
uint64_t s_ManagedAllocationsBefore = 0;
uint64_t s_FramesBefore = 0;
uint64_t s_PresentsBefore = 0;
uint64_t s_TurnsAfterUndrawnFrames = 0;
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

GLWrapperGLES* GLESWrapper()
{
    return SelectedRenderingAPI() == kRenderingAPIMetal ? nullptr : GetGLWrapper();
}

void Report()
{
    const double seconds = SecondsSince(s_StartedAt);
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount() - s_AllocationsBefore;
    const uint64_t heapAllocations = AllocatorRegistryInstance().GetHeapAllocationCount() - s_HeapAllocationsBefore;
    std::printf("-> %llu allocations in %d turns after %d\n", static_cast<unsigned long long>(allocations), s_Turns,
                s_Warmup);
    std::printf("-> %llu of them from a heap\n", static_cast<unsigned long long>(heapAllocations));
    std::printf("-> %llu managed objects made on the main thread\n",
                static_cast<unsigned long long>(pravix::ThreadAllocationCount() - s_ManagedAllocationsBefore));
    if (s_CountDriverAllocations && GLESWrapper() != nullptr)
    {
        const glframerecording::DriverAllocations driver = glframerecording::StopCountingDriverAllocations();
        std::printf("-> %llu of them inside GL calls, %llu of those from a heap\n",
                    static_cast<unsigned long long>(driver.all), static_cast<unsigned long long>(driver.heap));
    }
    if (GLESWrapper() != nullptr)
        std::printf("-> the timed turns after a frame whose draws reached no GL: %llu\n",
                    static_cast<unsigned long long>(s_TurnsAfterUndrawnFrames));
    std::printf("-> %llu frames ran and %llu were presented in them\n",
                static_cast<unsigned long long>(ShellFramesRun() - s_FramesBefore),
                static_cast<unsigned long long>(MainDisplayPresents() - s_PresentsBefore));
    std::printf("-> the turns took %.9f s\n", seconds);
    std::fflush(stdout);
}

// The turn after the timed ones, recorded: the device's calls in it, and the plain loop of its frame
// checked against the device's picture and timed.
void RunPlainLoop(glframerecording::Recording recording)
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const TessalyDisplaySurfaceBase* surface = main ? main->surface() : nullptr;
    std::printf("-> the device made %zu GL calls in the recorded turn\n", recording.deviceCalls);
    if (!recording.unreplayable.empty() || surface == nullptr)
    {
        std::printf("-> the plain loop cannot replay the frame: %s\n",
                    surface ? recording.unreplayable.c_str() : "no main display");
        return;
    }
    const int width = int(surface->targetWidth);
    const int height = int(surface->targetHeight);
    const std::vector<uint8_t> devicePicture = glframerecording::ReadPicture(recording, width, height);
    const std::vector<size_t> plain = glframerecording::PlainLoopCalls(recording);
    glframerecording::ClearPicture(recording);
    glframerecording::Replay(recording, plain);
    // A picture of one colour (a clear alone) would prove nothing.
    bool drawn = false;
    for (size_t i = 4; i < devicePicture.size() && !drawn; i += 4)
        drawn = std::memcmp(&devicePicture[i], &devicePicture[0], 4) != 0;
    const bool same = drawn && glframerecording::ReadPicture(recording, width, height) == devicePicture;
    std::printf("-> the plain loop makes %zu GL calls a frame and draws %s picture\n", plain.size(),
                same ? "the device's" : "another");
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int frame = 0; frame < s_PlainLoopFrames; ++frame)
        glframerecording::Replay(recording, plain);
    std::printf("-> the plain loop's %d frames took %.9f s\n", s_PlainLoopFrames, SecondsSince(start));
}

// Reads at the start of a refresh, before the shell's link fires in it.
void Sample()
{
    s_Turn++;
    // The recording runs until a turn has run a frame.
    if (s_PlainLoopFrames > 0 && s_Turn > s_Warmup + s_Turns)
    {
        if (ShellFramesRun() == s_FramesBeforeRecording)
            return;
        GLWrapperGLES* wrapper = GetGLWrapper();
        RunPlainLoop(glframerecording::StopRecording(wrapper->gl));
        std::fflush(stdout);
        std::_Exit(0);
    }
    // The device is asked for once the warm-up has started it.
    GLWrapperGLES* wrapper = s_Turn >= s_Warmup ? GLESWrapper() : nullptr;
    if (s_Turn > s_Warmup && wrapper != nullptr && wrapper->DrawsDiscarded())
        s_TurnsAfterUndrawnFrames++;
    if (s_Turn == s_Warmup)
    {
        SetShellDrawnFrames(1);
        s_FramesBefore = ShellFramesRun();
        s_PresentsBefore = MainDisplayPresents();
        clock_gettime(CLOCK_MONOTONIC, &s_StartedAt);
        if (s_CountDriverAllocations && GLESWrapper() != nullptr)
            glframerecording::StartCountingDriverAllocations(GLESWrapper()->gl);
        s_AllocationsBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
        s_HeapAllocationsBefore = AllocatorRegistryInstance().GetHeapAllocationCount();
        s_ManagedAllocationsBefore = pravix::ThreadAllocationCount();
    }
    if (s_Turn < s_Warmup + s_Turns)
        return;
    Report();
    if (s_PlainLoopFrames > 0 && wrapper != nullptr)
    {
        s_FramesBeforeRecording = ShellFramesRun();
        glframerecording::StartRecording(wrapper->gl);
        return;
    }
    if (s_PlainLoopFrames > 0)
        std::printf("-> the plain loop needs the OpenGL ES device\n");
    std::fflush(stdout);
    std::_Exit(0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (s_Warmup = std::atoi(argv[1])) < 1 || (s_Turns = std::atoi(argv[2])) < 1)
    {
        std::fprintf(stderr, "usage: tessaly-frame-probe WARMUP TURNS [--plain-loop FRAMES] [--driver-allocations] "
                             "[player options]\n");
        return 2;
    }
    int consumed = 2;
    for (;;)
    {
        if (consumed + 2 < argc && std::strcmp(argv[consumed + 1], "--plain-loop") == 0)
        {
            if ((s_PlainLoopFrames = std::atoi(argv[consumed + 2])) < 1)
            {
                std::fprintf(stderr, "--plain-loop needs a whole number of frames from 1 on, not %s\n",
                             argv[consumed + 2]);
                return 2;
            }
            consumed += 2;
        }
        else if (consumed + 1 < argc && std::strcmp(argv[consumed + 1], "--driver-allocations") == 0)
        {
            s_CountDriverAllocations = true;
            consumed += 1;
        }
        else
            break;
    }
    ios::DisplayLink sampler(&Sample);
    sampler.AddToRunLoop(ios::RunLoop::Main());
    argv[consumed] = argv[0];
    return RunShellMain(argc - consumed, argv + consumed);
}
