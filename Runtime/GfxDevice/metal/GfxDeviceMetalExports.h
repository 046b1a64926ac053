#pragma once
#include <memory>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace mtl
{
class CommandBuffer;
class Device;
class Texture;
} // namespace mtl

// What the Metal backend offers the shell beside its registration unit: the tables through which it
// reaches the shell at the edges of a frame, and the engine surfaces over the shell's Metal textures.

// What the Metal device asks of the shell at the edges of a frame; the shell registers it before the
// device is created. Any entry may be null.
struct MetalPlatformTable
{
    // Begin-frame: acquire a drawable for every display.
    void (*startFrameRendering)();
    // The main display's engine surfaces, which become the back buffer for the frame.
    void (*mainDisplaySurfaces)(RenderSurfaceBase** color, RenderSurfaceBase** depth);
    // Present: the shell presents every display on the current command buffer.
    void (*presentFrame)();
    // After the frame's commit: the shell lets go of its drawables.
    void (*endFrameRendering)();
};
inline void RegisterMetalPlatformTable(const MetalPlatformTable* table)
{
    ModuleServiceSlot<const MetalPlatformTable>::Set(table);
}
inline const MetalPlatformTable* GetMetalPlatformTable()
{
    return ModuleServiceSlot<const MetalPlatformTable>::Get();
}

// The Metal device the factory builds on, asked for when the device is created.
using MetalDeviceProvider = std::shared_ptr<mtl::Device> (*)();
void SetMetalDeviceProvider(MetalDeviceProvider provider);
// The screen size the shell knows, printed when the device is created (not printed until the shell
// registers its query).
using MetalScreenSizeQuery = void (*)(unsigned* width, unsigned* height);
void SetMetalScreenSizeQuery(MetalScreenSizeQuery query);

// The command buffer of the frame being recorded, on which the shell presents drawables; null without
// a Metal device.
mtl::CommandBuffer* EngineMetalCurrentCommandBuffer();

// A colour surface over the texture; `resolve` (or null) is where its multisample content resolves.
RenderSurfaceBase* EngineMetalRenderSurfaceFromDrawable(RenderSurfaceBase* surface,
                                                        std::shared_ptr<mtl::Texture> texture,
                                                        std::shared_ptr<mtl::Texture> resolve,
                                                        const RenderSurfaceDesc& desc);
// A depth surface over the depth texture, keeping the stencil texture (or null).
RenderSurfaceBase* EngineMetalRenderSurfaceFromTexture(RenderSurfaceBase* surface, std::shared_ptr<mtl::Texture> depth,
                                                       std::shared_ptr<mtl::Texture> stencil,
                                                       const RenderSurfaceDesc& desc);
