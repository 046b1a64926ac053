#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace mtl
{
class CommandBuffer;
class Texture;
} // namespace mtl
class GfxDeviceMetal;
struct MetalCopyResources;

// The Metal device's operations that the shell's surface code and the surface glue call. They act on
// the executing device unless one is passed.

// The command buffer of the frame being recorded, on which the shell presents drawables; null without
// a Metal device.
mtl::CommandBuffer* EngineMetalCurrentCommandBuffer();
void MetalBindTexture(TextureID id, std::shared_ptr<mtl::Texture> texture);
// A surface without storage: the description's size, 1 sample, no-storage flag, 2D.
RenderSurfaceBase* MetalCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);
// Fills (allocating when null) a surface over a texture id: samples clamped to 1..4, 0 giving 1.
RenderSurfaceBase* MetalFillRenderSurface(RenderSurfaceBase* surface, bool isColor, int32_t dim, TextureID texture,
                                          uint32_t pixelFormat, uint32_t flags, const RenderSurfaceDesc& desc);
void MetalSetRenderTargetsDirect(const RenderTargetSetup& setup);
// The record's texture id, or a new one, with the texture bound to it.
TextureID MetalTextureIdFor(RenderSurfaceBase* record, std::shared_ptr<mtl::Texture> texture);

// The copy into a target: built once from the built-in shader source ("vprog", "fshader").
MetalCopyResources& MetalCopyResourcesInstance();
// Makes the pipeline for the target's pixel format (again when the format changes).
void MetalCopyPipelinePrepare(MetalCopyResources& resources, RenderSurfaceBase* targetColor);
// A full-screen copy of the id's texture into the current targets.
void MetalCopyPipelineDraw(MetalCopyResources& resources, GfxDeviceMetal& device, TextureID texture);

// Engine surfaces over the shell's Metal textures.
RenderSurfaceBase* EngineMetalWrapTexture(RenderSurfaceBase* surface, bool isColor,
                                          std::shared_ptr<mtl::Texture> texture, const RenderSurfaceDesc& desc);
// A colour surface over the texture; `resolve` (or null) is where its multisample content resolves.
RenderSurfaceBase* EngineMetalRenderSurfaceFromDrawable(RenderSurfaceBase* surface,
                                                        std::shared_ptr<mtl::Texture> texture,
                                                        std::shared_ptr<mtl::Texture> resolve,
                                                        const RenderSurfaceDesc& desc);
// A depth surface over the depth texture, keeping the stencil texture (or null).
RenderSurfaceBase* EngineMetalRenderSurfaceFromTexture(RenderSurfaceBase* surface, std::shared_ptr<mtl::Texture> depth,
                                                       std::shared_ptr<mtl::Texture> stencil,
                                                       const RenderSurfaceDesc& desc);

// Installs the Metal device factory and the Metal side of the surface glue.
void RegisterMetalGfxBackend();
