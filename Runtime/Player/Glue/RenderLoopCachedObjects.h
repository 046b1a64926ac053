#pragma once

class GfxDevice;

// The render loops keep two graphics objects between frames; engine clean-up releases them through
// the graphics device. The render-loop module registers its release when it starts; until then
// there is nothing to release.
using RenderLoopCacheRelease = void (*)(GfxDevice& device);
// Null unregisters.
void SetRenderLoopCacheRelease(RenderLoopCacheRelease release);
RenderLoopCacheRelease GetRenderLoopCacheRelease();
// Only while a graphics device exists; the module forgets the objects in its release.
void ReleaseRenderLoopCachedObjects();
