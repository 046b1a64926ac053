#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceLoopSteps.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurfaceMap.h"
#include "Runtime/GfxDevice/RenderingAPISelection.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
GfxDeviceFactory s_Factories[3] = {};
GfxThreadingOption s_ThreadingOption = kGfxThreadingDefault;
GfxClientMode s_ClientMode = kGfxClientNone;
GfxDeviceClientFactory s_ClientFactory = nullptr;
GfxDevice* s_MainDevice = nullptr;
GfxDevice* s_ExecutingDevice = nullptr;
ThreadID s_ExecutingThread{};

GfxDeviceFactory* FactorySlot(GfxDeviceRenderer renderer)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return &s_Factories[0];
    case kGfxRendererOpenGLES3x:
    case kGfxRendererOpenGLCore:
        return &s_Factories[1];
    case kGfxRendererMetal:
        return &s_Factories[2];
    default:
        return nullptr;
    }
}

// Renderer ids 1, 2, 12, 13, 14, 16, 20 and 21 may sit behind a client: bit id-1 of the mask.
bool RendererAllowsClient(GfxDeviceRenderer renderer)
{
    constexpr uint32_t kClientRenderers = 0x18B803;
    return renderer >= 1 && renderer <= 21 && ((kClientRenderers >> (renderer - 1)) & 1) != 0;
}

void ApplyGraphicsJobsOption()
{
    const GraphicsJobsAccess* jobs = GetGraphicsJobsAccess();
    if (jobs == nullptr || jobs->applyOverride == nullptr || !CommandLineHasOption("force-gfx-jobs"))
        return;
    const EngineString value = CommandLineFirstOptionValue("force-gfx-jobs");
    jobs->applyOverride(value.c_str());
}

GfxDevice* CreateDeviceForFlags(GfxDeviceRenderer renderer, uint32_t flags)
{
    // Only a threaded client is built: a client without a render thread runs the device direct.
    if ((flags & kGfxCreateDirect) != 0 || (flags & kGfxCreateThreaded) == 0 || s_ClientFactory == nullptr)
        return CreateConcreteGfxDevice(renderer);
    PrintToConsole("GfxDevice: creating device client; threaded=%i\n", 1);
    s_ClientMode = kGfxClientThreaded;
    return s_ClientFactory(renderer);
}
} // namespace

void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory)
{
    if (GfxDeviceFactory* slot = FactorySlot(renderer); slot != nullptr && renderer != kGfxRendererOpenGLCore)
        *slot = factory;
}

GfxDevice* CreateConcreteGfxDevice(GfxDeviceRenderer renderer)
{
    GfxDeviceFactory* slot = FactorySlot(renderer);
    return slot != nullptr && *slot != nullptr ? (*slot)(renderer) : nullptr;
}

void RegisterGfxDeviceClientFactory(GfxDeviceClientFactory factory)
{
    s_ClientFactory = factory;
}

TessalyRenderingAPI SelectedRenderingAPI()
{
    return GetRenderingAPISelection().Current();
}

GfxDeviceRenderer RendererForRenderingAPI(TessalyRenderingAPI api)
{
    switch (api)
    {
    case kRenderingAPIOpenGLES2:
        return kGfxRendererOpenGLES20;
    case kRenderingAPIOpenGLES3:
        return kGfxRendererOpenGLES3x;
    case kRenderingAPIMetal:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNone;
    }
}

bool GraphicsJobsEnabled()
{
    const GraphicsJobsAccess* jobs = GetGraphicsJobsAccess();
    return jobs != nullptr && jobs->enabled != nullptr && jobs->enabled();
}

void ParseGfxThreadingOptions()
{
    if (CommandLineHasOption("force-gfx-direct"))
        s_ThreadingOption = kGfxThreadingForceDirect;
    else if (CommandLineHasOption("force-gfx-st"))
        s_ThreadingOption = kGfxThreadingForceSingleThreaded;
    else if (CommandLineHasOption("force-gfx-mt"))
        s_ThreadingOption = kGfxThreadingForceThreaded;
}

GfxThreadingOption GetGfxThreadingOption()
{
    return s_ThreadingOption;
}

void SetGfxThreadingOption(GfxThreadingOption option)
{
    s_ThreadingOption = option;
}

void SetGfxClientMode(GfxClientMode mode)
{
    s_ClientMode = mode;
}

GfxClientMode GetGfxClientMode()
{
    return s_ClientMode;
}

uint32_t DecideGfxCreationFlags(GfxDeviceRenderer renderer)
{
    const GfxThreadingOption option = s_ThreadingOption;
    const bool threaded =
        option == kGfxThreadingForceThreaded ||
        (SystemProcessorCount() > 1 && CommandLineIsInteractive() && option != kGfxThreadingForceSingleThreaded);
    uint32_t flags = threaded ? kGfxCreateThreaded : 0u;
    if (option == kGfxThreadingForceDirect || !RendererAllowsClient(renderer))
        flags |= kGfxCreateDirect;
    return flags;
}

GfxDevice* CreateGfxDevice(uint32_t callerFlags)
{
    ApplyGraphicsJobsOption();
    EngineCallbacks::Get().graphicsDeviceSetup.Invoke();
    const GfxDeviceRenderer renderer = RendererForRenderingAPI(SelectedRenderingAPI());
    GfxDevice* device = CreateDeviceForFlags(renderer, DecideGfxCreationFlags(renderer) | callerFlags);
    if (device == nullptr)
    {
        s_ClientMode = kGfxClientNone;
        return nullptr;
    }
    // A second creation replaces nothing: the first main device stays installed.
    if (s_MainDevice != nullptr)
    {
        delete device;
        return nullptr;
    }
    s_MainDevice = device;
    FinaliseGraphicsCaps();
    CreateTextureIdMap();
    RenderSurfaceMap::Create();
    return device;
}

void DestroyGfxDevice()
{
    if (s_MainDevice == nullptr)
        return;
    delete s_MainDevice;
    s_MainDevice = nullptr;
    TearDownGraphicsCaps();
    DestroyTextureIdMap();
    RenderSurfaceMap::Destroy();
}

bool HasGfxDevice()
{
    return s_MainDevice != nullptr;
}

GfxDevice* GfxDeviceInstance()
{
    return s_MainDevice;
}

GfxDevice* ExecutingGfxDeviceInstance()
{
    return s_ExecutingDevice != nullptr ? s_ExecutingDevice : s_MainDevice;
}

void RegisterExecutingDevice(GfxDevice* device)
{
    s_ExecutingDevice = device;
    s_ExecutingThread = CurrentThreadID();
}

void SetExecutingDeviceThread()
{
    s_ExecutingThread = CurrentThreadID();
}

bool IsExecutingDeviceThread()
{
    return s_ExecutingDevice == nullptr || s_ExecutingThread == CurrentThreadID();
}

void DestroyExecutingDevice()
{
    if (s_ExecutingDevice == nullptr)
        return;
    delete s_ExecutingDevice;
    s_ExecutingDevice = nullptr;
}

void SyncMainDeviceAsyncWork()
{
    if (s_MainDevice != nullptr)
        s_MainDevice->SyncAsyncWork();
}

void DeviceFrameMaintenanceStep()
{
    if (s_MainDevice == nullptr || s_MainDevice->DoesFrameMaintenanceAfterRender())
        return;
    s_MainDevice->SyncAsyncWork();
    s_MainDevice->AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
}

void EndRenderedFrameHousekeeping(GfxDevice& device)
{
    device.EndAllGeometryJobs();
    if (!device.DoesFrameMaintenanceAfterRender())
        return;
    if (device.WantsJobSyncAfterRender())
        device.SyncAsyncWork();
    device.AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
}
