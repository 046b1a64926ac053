#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Core/Threads/Clock.h"

bool operator==(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    // Field by field: the record has padding, so its bytes do not compare.
    if (a.colorCount != b.colorCount || a.depth != b.depth || a.mipLevel != b.mipLevel || a.cubeFace != b.cubeFace ||
        a.depthSlice != b.depthSlice || a.flags != b.flags || a.depthLoadAction != b.depthLoadAction ||
        a.depthStoreAction != b.depthStoreAction)
        return false;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (a.color[i] != b.color[i] || a.colorLoadAction[i] != b.colorLoadAction[i] ||
            a.colorStoreAction[i] != b.colorStoreAction[i])
            return false;
    }
    return true;
}

RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                    RenderBufferLoadAction loadAction)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = color ? 1 : 0;
    setup.depth = depth;
    setup.cubeFace = -1;
    setup.colorLoadAction[0] = loadAction;
    setup.depthLoadAction = loadAction;
    return setup;
}

RenderSurfaceBase* GfxDevice::AllocRenderSurface(bool isColor)
{
    const size_t size = RenderSurfaceRecordSize(isColor);
    auto* surface = static_cast<RenderSurfaceBase*>(TESSALY_MALLOC(kMemGfxDevice, size));
    std::memset(static_cast<void*>(surface), 0, size);
    surface->samples = 1;
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}

RenderSurfaceBase* GfxDevice::AllocEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    RenderSurfaceBase* surface = AllocRenderSurface(isColor);
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = 1;
    surface->flags = kSurfaceCreateNoStorage;
    surface->dim = kTexDim2D;
    surface->backBuffer = desc.backBuffer != 0 ? 1 : 0;
    return surface;
}

void GfxDevice::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    TESSALY_FREE(kMemGfxDevice, surface);
}

namespace
{
std::atomic<TextureID> s_TextureIdCounter{10};
}

TextureID GfxDevice::AllocateTextureId()
{
    return s_TextureIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDevice::SetRenderTargetsWithSelectors(const RenderTargetSetup& setup)
{
    m_ActiveCubeFace = setup.cubeFace;
    m_ActiveMipLevel = setup.mipLevel;
    m_ActiveDepthSlice = setup.depthSlice;
    SetRenderTargets(setup);
}

void GfxDevice::RecordFrameTimingStart()
{
    m_FrameTimingStart = MonotonicTimeSeconds();
    m_FrameTimingStarted = true;
}

namespace
{
GraphicsCaps s_GraphicsCaps;
GfxDeviceFactory s_Factories[3] = {};
SelectedRenderingAPIQuery s_SelectedAPIQuery = nullptr;
int s_ThreadingMode = 3;
GfxDevice* s_MainDevice = nullptr;

GfxDeviceFactory* FactorySlot(GfxDeviceRenderer renderer)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return &s_Factories[0];
    case kGfxRendererOpenGLES3x:
        return &s_Factories[1];
    case kGfxRendererMetal:
        return &s_Factories[2];
    default:
        return nullptr;
    }
}
} // namespace

GraphicsCaps& GraphicsCapsInstance()
{
    return s_GraphicsCaps;
}

void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory)
{
    if (GfxDeviceFactory* slot = FactorySlot(renderer))
        *slot = factory;
}

void RegisterSelectedRenderingAPIQuery(SelectedRenderingAPIQuery query)
{
    s_SelectedAPIQuery = query;
}

int SelectedRenderingAPI()
{
    return s_SelectedAPIQuery ? s_SelectedAPIQuery() : 0;
}

GfxDeviceRenderer RendererForRenderingAPI(int api)
{
    switch (api)
    {
    case 2:
        return kGfxRendererOpenGLES20;
    case 3:
        return kGfxRendererOpenGLES3x;
    case 4:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNone;
    }
}

void ParseGraphicsThreadingOption()
{
    if (CommandLineHasOption("force-gfx-direct"))
        s_ThreadingMode = 0;
    else if (CommandLineHasOption("force-gfx-st"))
        s_ThreadingMode = 2;
    else if (CommandLineHasOption("force-gfx-mt"))
        s_ThreadingMode = 1;
}

int GetGraphicsThreadingMode()
{
    return s_ThreadingMode;
}

void SetGraphicsThreadingMode(int mode)
{
    s_ThreadingMode = mode;
}

GfxDevice* CreateGfxDevice(uint32_t /*callerFlags*/)
{
    const GfxDeviceRenderer renderer = RendererForRenderingAPI(SelectedRenderingAPI());
    GfxDeviceFactory* slot = FactorySlot(renderer);
    if (!slot || !*slot)
        return nullptr;
    // Every device runs direct: the recording client and its render thread are not part of this build.
    GfxDevice* device = (*slot)(renderer);
    if (!device)
        return nullptr;
    s_MainDevice = device;
    return device;
}

void DestroyGfxDevice()
{
    delete s_MainDevice;
    s_MainDevice = nullptr;
    s_GraphicsCaps = GraphicsCaps();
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
    return s_MainDevice;
}
