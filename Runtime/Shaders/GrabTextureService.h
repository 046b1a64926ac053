#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class RenderTexture;
class Texture;

// What grab passes need of the current camera and of temporary render textures, which live in modules
// above this one. The camera module fills the slot once cameras render; they do not yet, so it stays
// empty and grab passes bind nothing. Called from the thread that renders the camera.
class GrabTextureService
{
public:
    virtual ~GrabTextureService() = default;

    virtual bool HasCurrentCamera() = 0;
    // (0, 0, width, height) of the active render texture, else the camera's pixel rectangle, rounded.
    virtual RectInt GrabRect() = 0;
    // The camera's current render rectangle, rounded and fitted to the texture.
    virtual RectInt RenderRectFittedTo(RenderTexture* texture) = 0;
    virtual bool CameraRendersHDR() = 0;
    // A temporary texture of the pool (no depth, one sample) in the format asked for, named, created on
    // the device, not flipped and filtered bilinearly; null when none can be had.
    virtual RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t format, const char* name) = 0;
    virtual void ReleaseTemporary(RenderTexture* texture) = 0;
    // Copies the rectangle of the current colour target into the texture, clipped to it, and counts it.
    virtual void GrabInto(RenderTexture* texture, const RectInt& rect) = 0;
    // The render texture as the texture object the property sheets bind.
    virtual const Texture* AsTexture(RenderTexture* texture) = 0;
    virtual RenderSurfaceBase* ColorSurfaceOf(RenderTexture* texture) = 0;
};

inline void SetGrabTextureService(GrabTextureService* service)
{
    ModuleServiceSlot<GrabTextureService>::Set(service);
}
inline GrabTextureService* GetGrabTextureService()
{
    return ModuleServiceSlot<GrabTextureService>::Get();
}
