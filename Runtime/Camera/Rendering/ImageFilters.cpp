#include "Runtime/Camera/Rendering/ImageFilters.h"

#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/Rendering/ImageFilterChain.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace imagefiltersdetail
{
// The pool's codes for the device's default formats and for a depth buffer with stencil.
constexpr int32_t kDefaultColorFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;
constexpr int32_t kDepthWithStencil = 2;
constexpr int32_t kPointFilter = 0;

bool IsTemporary(const ImageFilterState& state, const RenderTexture* texture)
{
    return texture != nullptr && (texture == state.temporaryA || texture == state.temporaryB);
}

void ReleaseToPool(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
        pool->Release(texture);
}

// A temporary the chain gives back leaves its slot, or hands the slot to its replacement.
void ReleaseTemporary(ImageFilterState& state, RenderTexture* texture, RenderTexture* replacement)
{
    if (texture == nullptr)
        return;
    if (texture == state.temporaryA)
        state.temporaryA = replacement;
    else if (texture == state.temporaryB)
        state.temporaryB = replacement;
    ReleaseToPool(texture);
}

// The destination's old contents are of no use to the filter, except in the back buffer and in a final
// target the pool lent as discardable; the depth of the scene the chain started from stays.
void DiscardForFilter(GfxDevice& device, RenderSurfaceBase* color, RenderSurfaceBase* depth,
                      const RenderTexture* destination, const ImageFilterChain& chain)
{
    const bool discardableFinal =
        destination != nullptr && destination == chain.finalTarget && destination->IsDiscardable();
    if (color != nullptr && color->isBackBuffer == 0 && !discardableFinal)
        device.DiscardSurfaceContents(color);
    if (depth == nullptr)
        return;
    if (chain.source != nullptr && (depth == chain.source->GetDepthSurface() || depth->isBackBuffer != 0))
        device.ClearSurfaceUsageMark(depth);
    else
        device.DiscardSurfaceContents(depth);
}

// Later drawing keeps testing against the scene's depth when the chain ended in a target of its own.
void RebindSourceDepth(GfxDevice& device, const RenderTexture& source)
{
    RenderSurfaceBase* depth = source.GetDepthSurface();
    RenderSurfaceBase* color = device.GetActiveColorSurface(0);
    if (depth == nullptr || color == nullptr || depth == device.GetActiveDepthSurface() ||
        depth->samples != color->samples || depth->width != color->width || depth->height != color->height)
        return;
    if (ResolvesThroughSurfaceFlags(*GraphicsCapsInstance()))
        MarkSurfacesForResolve(device, color, nullptr);
    RenderTexture* owners[1] = {RenderTexture::GetActiveTarget()};
    RenderTexture::SetActiveTargets(1, &color, depth, owners, 0, -1, 0, 0);
}

// The image onto the camera's target. Of one size, each pixel takes its one texel whatever the filter, so
// the copy samples by point, which a software rasterizer does for much less than bilinear; the source keeps
// its own filter afterwards.
void CopyToFinalTarget(GlobalShaderState& passState, GfxDevice& device, RenderTexture* source,
                       RenderTexture* finalTarget)
{
    int32_t width = 0;
    int32_t height = 0;
    if (finalTarget != nullptr)
    {
        width = finalTarget->GetWidth();
        height = finalTarget->GetHeight();
    }
    else if (const RenderSurfaceBase* backBuffer = device.GetBackBufferColorSurface())
    {
        width = backBuffer->width;
        height = backBuffer->height;
    }
    const bool sameSize = source != nullptr && source->GetWidth() == width && source->GetHeight() == height;
    const int32_t filter = sameSize ? source->GetSettings().m_FilterMode : kPointFilter;
    if (sameSize)
        source->ApplyFilterMode(kPointFilter);
    BlitCopy(passState, source, finalTarget);
    if (sameSize)
        source->ApplyFilterMode(filter);
}
// What the chain leaves: the textures it made go back to the pool (the final target is the camera's, never
// the pool's); after the post filters the camera's two temporaries go too.
void ReleaseChain(ImageFilterState& state, RenderTexture* spare, RenderTexture* current, RenderTexture* finalTarget,
                  bool afterOpaque)
{
    if (spare != finalTarget && !IsTemporary(state, spare))
        ReleaseToPool(spare);
    if (current != finalTarget && current != spare && !IsTemporary(state, current))
        ReleaseToPool(current);
    if (afterOpaque)
        return;
    if (state.lastTarget == state.temporaryB)
        state.lastTarget = nullptr;
    ReleaseToPool(state.temporaryA);
    ReleaseToPool(state.temporaryB);
    state.temporaryA = nullptr;
    state.temporaryB = nullptr;
}
} // namespace imagefiltersdetail

namespace ifd = imagefiltersdetail;

RenderTexture* AcquireImageFilterTemporary(bool hdr, bool withDepth, int32_t samples)
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->Acquire(-1, -1, withDepth ? ifd::kDepthWithStencil : 0,
                                           hdr ? ifd::kDefaultHDRFormat : ifd::kDefaultColorFormat, 0, 0, 0, samples);
    if (texture != nullptr)
        texture->SetName("ImageEffects Temp");
    return texture;
}

RenderTexture* GetImageFilterChainSource(const ImageFilterState& state, CameraRenderLoop::ImageFilterStage stage,
                                         bool usesIntermediate, bool keepFinal)
{
    if (stage == CameraRenderLoop::kAfterOpaqueFilters)
        return state.temporaryA;
    const bool afterOpaqueRan = !state.afterOpaqueFilters.empty() && (usesIntermediate || !state.postFilters.empty()) &&
                                (usesIntermediate || !keepFinal);
    return afterOpaqueRan ? state.temporaryB : state.temporaryA;
}

void RenderImageFilters(ImageFilterState& state, GlobalShaderState& passState, RenderTexture* finalTarget,
                        bool usesIntermediate, CameraRenderLoop::ImageFilterStage stage, bool keepFinal, bool hdr)
{
    if (!SupportsImageEffects())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool afterOpaque = stage == CameraRenderLoop::kAfterOpaqueFilters;
    state.lastTarget = RenderTexture::GetActiveTarget();

    RenderTexture* const source = GetImageFilterChainSource(state, stage, usesIntermediate, keepFinal);
    if (afterOpaque && (usesIntermediate || (!state.postFilters.empty() && !keepFinal)))
        finalTarget = state.temporaryB;
    ImageFilterChainScope scope(source, finalTarget);
    ImageFilterChain& chain = ImageFilterChain::Current();

    // Callbacks may add or remove filters while the chain runs.
    dynamic_array<ImageFilter> filters(kMemTempAlloc);
    const dynamic_array<ImageFilter>& registered = afterOpaque ? state.afterOpaqueFilters : state.postFilters;
    filters.assign(registered.begin(), registered.end());
    RenderTexture* current = source;
    RenderTexture* spare = nullptr;
    bool chainHDR = hdr;
    bool filtersRan = false;
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* destination = finalTarget;
        if (i + 1 < filters.size())
        {
            if (filter.transformsToLDR && chainHDR)
            {
                RenderTexture* ldr = AcquireImageFilterTemporary(false, false, 1);
                ifd::ReleaseTemporary(state, spare, ldr);
                spare = ldr;
                chainHDR = false;
            }
            if (spare == nullptr)
                spare = AcquireImageFilterTemporary(chainHDR, false, 1);
            destination = spare;
        }

        chain.filterRunning = true;
        RenderSurfaceBase* color = nullptr;
        RenderSurfaceBase* depth = nullptr;
        if (!GetBlitTargetSurfaces(device, destination, color, depth))
        {
            chain.filterRunning = false;
            continue;
        }
        if (destination == finalTarget && usesIntermediate && caps.hasMultisampling)
            MarkSurfacesForResolve(device, color, depth);
        ifd::DiscardForFilter(device, color, depth, destination, chain);
        filter.callback(filter.component, current, destination);
        chain.filterRunning = false;
        filtersRan = true;

        // The texture the filter read becomes the next spare, except that the HDR image is of no further
        // use once a filter turned it into the LDR one, and that a spare the last filter left unused is
        // the one to keep for release.
        RenderTexture* const read = current;
        current = destination;
        if (destination == spare)
            spare = nullptr;
        if (filter.transformsToLDR && hdr && !chainHDR)
            ifd::ReleaseTemporary(state, read, nullptr);
        else if (spare == nullptr)
            spare = read;
        else if (!ifd::IsTemporary(state, read))
            ifd::ReleaseToPool(read);
    }

    const bool copies = !afterOpaque && filters.empty() && usesIntermediate;
    if (copies)
    {
        if (caps.hasMultisampling)
        {
            RenderSurfaceBase* color = nullptr;
            RenderSurfaceBase* depth = nullptr;
            if (GetBlitTargetSurfaces(device, finalTarget, color, depth))
                MarkSurfacesForResolve(device, color, depth);
        }
        ifd::CopyToFinalTarget(passState, device, current, finalTarget);
    }

    if (source != nullptr && finalTarget != nullptr)
        ifd::RebindSourceDepth(device, *source);
    if (filtersRan || copies)
        state.lastTarget = finalTarget;

    ifd::ReleaseChain(state, spare, current, finalTarget, afterOpaque);
}
