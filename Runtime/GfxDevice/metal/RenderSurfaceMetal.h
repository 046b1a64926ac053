#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace mtl
{
class Texture;
}

// Bits of a Metal surface record's own flags. 1 and 2 belong to the render loops.
enum MetalSurfaceFlags : uint32_t
{
    // The surface renders straight into its single-sample resolve textures.
    kMetalSurfaceRenderIntoResolve = 4,
};

// Bits of the base record's flags the Metal device reads.
enum MetalSurfaceBaseFlags : uint32_t
{
    kSurfaceFlagMipmaps = 2,
    kSurfaceFlagSRGB = 4,
    kSurfaceFlagGenerateMips = 128,
};

// The Metal device's render-surface record: the common head, then the Metal textures. Colour records use
// texture and resolveTexture; depth records texture (depth), stencilTexture and both resolve textures.
// Records are built and destroyed by the Metal device (they hold strong references).
struct RenderSurfaceMetal : RenderSurfaceBase
{
    std::shared_ptr<mtl::Texture> texture;
    uint32_t metalFlags = 0;
    std::shared_ptr<mtl::Texture> resolveTexture;
    std::shared_ptr<mtl::Texture> stencilTexture;
    // 0 none, 1 16-bit, 2 with stencil: as last requested.
    int32_t depthFormat = 0;
    std::shared_ptr<mtl::Texture> resolveDepthTexture;
    std::shared_ptr<mtl::Texture> resolveStencilTexture;
};

inline RenderSurfaceMetal* AsMetalSurface(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceMetal*>(surface);
}
inline const RenderSurfaceMetal* AsMetalSurface(const RenderSurfaceBase* surface)
{
    return static_cast<const RenderSurfaceMetal*>(surface);
}
