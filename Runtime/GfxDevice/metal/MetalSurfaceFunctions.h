#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"

namespace mtl
{
class Texture;
} // namespace mtl
class GfxDeviceMetal;
struct MetalCopyResources;

// The Metal device's operations behind the surface glue and the backend's exports. They act on the
// executing device unless one is passed.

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

// An engine surface over one of the shell's Metal textures.
RenderSurfaceBase* EngineMetalWrapTexture(RenderSurfaceBase* surface, bool isColor,
                                          std::shared_ptr<mtl::Texture> texture, const RenderSurfaceDesc& desc);
