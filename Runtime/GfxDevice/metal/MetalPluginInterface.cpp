#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"

#include "Platform/Metal/CommandEncoders.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
PluginInterfaceRegisterFunction s_Registry = nullptr;

RenderSurfaceMetal* Record(RenderSurfaceBase* surface)
{
    GfxDevice* main = GfxDeviceInstance();
    RenderSurfaceBase* real = main && surface ? main->GetRealRenderSurface(surface) : surface;
    return real ? AsMetalSurface(real) : nullptr;
}

const MetalPluginInterface kInterface = {
    []() -> void* { return nullptr; },
    []() -> mtl::Device*
    {
        GfxDeviceMetal* device = GetExecutingMetalDevice();
        return device ? device->Device().get() : nullptr;
    },
    []() -> mtl::CommandBuffer*
    {
        GfxDeviceMetal* device = GetExecutingMetalDevice();
        return device ? device->CurrentCommandBuffer() : nullptr;
    },
    []() -> mtl::RenderCommandEncoder*
    {
        GfxDeviceMetal* device = GetExecutingMetalDevice();
        return device ? device->RenderEncoder() : nullptr;
    },
    []
    {
        if (GfxDeviceMetal* device = GetExecutingMetalDevice())
            device->EndPass();
    },
    [](RenderSurfaceBase* surface) -> RenderSurfaceBase* { return Record(surface); },
    [](RenderSurfaceBase* surface) -> mtl::Texture*
    {
        RenderSurfaceMetal* record = Record(surface);
        return record ? record->texture.get() : nullptr;
    },
    [](RenderSurfaceBase* surface) -> mtl::Texture*
    {
        RenderSurfaceMetal* record = Record(surface);
        return record && record->isColor ? record->resolveTexture.get() : nullptr;
    },
    [](RenderSurfaceBase* surface) -> mtl::Texture*
    {
        RenderSurfaceMetal* record = Record(surface);
        return record && !record->isColor ? record->stencilTexture.get() : nullptr;
    },
};
} // namespace

const MetalPluginInterface& GetMetalPluginInterface()
{
    return kInterface;
}

void SetPluginInterfaceRegistry(PluginInterfaceRegisterFunction registerInterface)
{
    s_Registry = registerInterface;
}

void RegisterMetalPluginInterface()
{
    if (s_Registry)
        s_Registry(MetalPluginInterface::kIdFirst, MetalPluginInterface::kIdSecond, &kInterface);
}
