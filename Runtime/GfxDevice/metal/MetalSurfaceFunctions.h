#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"

namespace mtl
{
class Texture;
} // namespace mtl

// The Metal device's operations behind the surface glue and the shell's exports. Records handed to the
// shell belong to the main device (the client's when there is one); their Metal fields live in the
// concrete record they map to.

// A surface without storage: the description's size, 1 sample, no-storage flag, 2D.
RenderSurfaceBase* MetalCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);
// Creates (when null) or resets a main-device record, and the concrete record it maps to: with the
// no-storage flag an empty record of the size, else the texture id, flags, dimension and description
// with samples 0 read as 1 and above 4 as 4.
RenderSurfaceBase* MetalCreateOrResetRenderSurface(RenderSurfaceBase* surface, bool isColor, int32_t dimension,
                                                   TextureID texture, uint32_t flags, const RenderSurfaceDesc& desc);
// The record's texture id, or a new one when there is none and a texture is given, with the texture
// registered under it.
TextureID MetalRegisterSurfaceTexture(RenderSurfaceBase* record, std::shared_ptr<mtl::Texture> texture);
// Pixel formats of a surface's texture and of its stencil texture (0 without).
uint32_t MetalSurfaceColorPixelFormat(RenderSurfaceBase* surface);
uint32_t MetalSurfaceStencilPixelFormat(RenderSurfaceBase* surface);
