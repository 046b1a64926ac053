#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace mtl
{
class Texture;
}

// The Metal device's render-surface record. The texture pointers mirror the strong references the
// device keeps for the record; the surface's own texture is the one bound to its texture id.
struct RenderSurfaceMetal : RenderSurfaceBase
{
    mtl::Texture* texture;
    // Colour: where a multisample texture resolves to. Depth: the stencil texture.
    mtl::Texture* secondTexture;
    uint32_t pixelFormat;
};
