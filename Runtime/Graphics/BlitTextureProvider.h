#pragma once
#include "Runtime/GfxDevice/BlitTextureService.h"

// The copy into the system surface samples the screen manager's blit texture, attached to each frame's
// source surface. Nothing without a screen manager.
class BlitTextureProvider : public BlitTextureService
{
public:
    TextureID AttachBlitSource(GfxDevice& device, const RenderSurfaceBase& source, void* nativeTexture) override;
};
