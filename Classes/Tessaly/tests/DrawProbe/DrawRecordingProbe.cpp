// The player with its graphics device made as a device of the same backend that also writes down what
// it is asked to draw, in terms both backends share: each change of render targets (their count, size and
// whether they are the back buffer or depth alone), each clear and each draw (its ranges' topology, index
// and vertex counts and the channels it reads). After the given frame it prints that frame's records, one
// a line after "-> frame N:", and ends the process. The shell's tests compare the OpenGL ES and the Metal
// devices' records of the same scene.
//
// usage: tessaly-draw-probe FRAME [player options]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/Tessaly/ShellMain.h"
#include "Classes/UI/GameViewHost.h"
#include "Platform/Metal/Device.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
int s_Frame = 0;
int s_FramesBegun = 0;
std::mutex s_Lock;
std::vector<std::string> s_Records;
bool s_FrameDone = false;

// Records of the chosen frame only; the device may run on the render thread.
void Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(s_Lock);
    if (s_FramesBegun == s_Frame && !s_FrameDone)
        s_Records.push_back(line);
}

std::string Describe(const RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return "none";
    return FormatToString("%dx%d%s", surface->width, surface->height, surface->isBackBuffer ? " back buffer" : "");
}

template <class Device> class DrawRecording : public Device
{
public:
    using Device::Device;

    void BeginFrame() override
    {
        {
            std::lock_guard<std::mutex> lock(s_Lock);
            s_FramesBegun++;
        }
        Device::BeginFrame();
    }
    void EndFrame() override
    {
        Device::EndFrame();
        std::lock_guard<std::mutex> lock(s_Lock);
        if (s_FramesBegun == s_Frame)
            s_FrameDone = true;
    }
    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        Record(FormatToString("targets %d colour %s depth %s", setup.colorCount,
                              Describe(setup.colorCount > 0 ? setup.color[0] : nullptr).c_str(),
                              Describe(setup.depth).c_str()));
        Device::SetRenderTargets(setup);
    }
    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override
    {
        Record(FormatToString("clear %u colour %.3f %.3f %.3f %.3f depth %.3f", clearFlags, color[0], color[1],
                              color[2], color[3], depth));
        Device::ClearTarget(clearFlags, color, depth, stencil);
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override
    {
        std::string line = FormatToString("draw channels 0x%x", channelMask);
        for (int i = 0; i < rangeCount; i++)
            line += FormatToString(" [topology %d, %u indices, %u vertices]", int(ranges[i].topology),
                                   ranges[i].indexCount, ranges[i].vertexCount);
        Record(line);
        Device::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channelMask);
    }
};

GfxDevice* CreateRecordingGLESDevice(GfxDeviceRenderer renderer)
{
    std::printf("-> recording the OpenGL ES device\n");
    auto* device = new DrawRecording<GfxDeviceGLES>(renderer);
    if (!device->Initialize(RequestedGLESLevel(renderer, SelectedRenderingAPI())))
    {
        delete device;
        return nullptr;
    }
    return device;
}

GfxDevice* CreateRecordingMetalDevice(GfxDeviceRenderer)
{
    GameViewHost* host = GetGameViewHost();
    std::shared_ptr<mtl::Device> device = host != nullptr ? host->MetalDevice() : nullptr;
    if (!device)
        return nullptr;
    std::printf("-> recording the Metal device\n");
    GfxDeviceMetal::FillGraphicsCaps(*GraphicsCapsInstance(), *device);
    auto* created = new DrawRecording<GfxDeviceMetal>(std::move(device));
    RegisterMetalPluginInterface();
    return created;
}

// Just before the device is made, after every backend registered its own factory.
void InstallRecordingFactories()
{
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &CreateRecordingGLESDevice);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, &CreateRecordingGLESDevice);
    RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateRecordingMetalDevice);
}

void Sample()
{
    std::vector<std::string> records;
    {
        std::lock_guard<std::mutex> lock(s_Lock);
        if (!s_FrameDone)
            return;
        records.swap(s_Records);
    }
    std::printf("-> frame %d:\n", s_Frame);
    for (const std::string& line : records)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    std::_Exit(0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (s_Frame = std::atoi(argv[1])) < 1)
    {
        std::fprintf(stderr, "usage: tessaly-draw-probe FRAME [player options]\n");
        return 2;
    }
    EngineCallbacks::Get().graphicsDeviceSetup.Register(&InstallRecordingFactories);
    ios::DisplayLink sampler(&Sample);
    sampler.AddToRunLoop(ios::RunLoop::Main());
    argv[1] = argv[0];
    return RunShellMain(argc - 1, argv + 1);
}
