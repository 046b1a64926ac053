#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
struct RenderSurfaceBase;

// The texture that the copy into the system surface samples: the screen manager's blit texture,
// which the graphics module owns. Called where the device presents.
class BlitTextureService
{
public:
    virtual ~BlitTextureService() = default;

    // Points the blit texture at the source surface, whose platform texture is nativeTexture, on the
    // device that draws the copy, and answers the id the copy samples; 0 when there is no blit texture.
    virtual TextureID AttachBlitSource(GfxDevice& device, const RenderSurfaceBase& source, void* nativeTexture) = 0;
};

// Filled by the graphics module's unit. Without it the shell's frame is not copied to the system surface.
inline void SetBlitTextureService(BlitTextureService* service)
{
    ModuleServiceSlot<BlitTextureService>::Set(service);
}
inline BlitTextureService* GetBlitTextureService()
{
    return ModuleServiceSlot<BlitTextureService>::Get();
}
