#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What a supersized screenshot needs of the cameras, the textures' sampling and the frame renderer: it
// renders the frame again per tile with every camera's projection shifted by a fraction of a pixel and
// sharper texture sampling. The camera list, the textures' sampling settings and the display renderer
// are not built yet; their modules register the implementation. Without one, a supersized capture
// reads the same frame into every tile. Cameras and textures are named by instance ID; operations on
// one that is gone do nothing. Main thread.
class ScreenshotRenderingService
{
public:
    virtual ~ScreenshotRenderingService() = default;

    // The camera list's on-screen cameras.
    virtual void CollectCameras(dynamic_array<int32_t>& cameras) = 0;
    virtual Rectf GetNormalizedViewport(int32_t camera) = 0;
    // Re-derives an automatic aspect ratio.
    virtual void SetNormalizedViewport(int32_t camera, const Rectf& viewport) = 0;
    virtual void ResetProjection(int32_t camera) = 0;
    virtual Rectf ComputePixelRect(int32_t camera) = 0;
    virtual bool IsOrthographic(int32_t camera) = 0;
    virtual Matrix4x4f GetProjection(int32_t camera) = 0;
    virtual void SetProjection(int32_t camera, const Matrix4x4f& projection) = 0;
    virtual bool Exists(int32_t camera) = 0;

    // Every texture (class Texture or derived), and what the capture changes of their sampling.
    virtual void CollectTextures(dynamic_array<int32_t>& textures) = 0;
    // Has mip maps and is a 2D texture.
    virtual bool IsMipmapped2D(int32_t texture) = 0;
    virtual float GetMipBias(int32_t texture) = 0;
    virtual void SetMipBias(int32_t texture, float bias) = 0;
    virtual void ApplySettings(int32_t texture) = 0;
    virtual void GetAnisotropicLimits(int& lower, int& upper) = 0;
    virtual void SetAnisotropicLimits(int lower, int upper) = 0;

    // The device's sRGB-write switch.
    virtual bool GetSRGBWrite() = 0;
    virtual void SetSRGBWrite(bool enabled) = 0;

    // One frame of display 0 in three passes: the canvas passes that run before the cameras and the
    // cameras themselves; the immediate-mode GUI; the screen-space canvas overlay.
    virtual void RenderCameras() = 0;
    virtual void RenderImmediateGUI() = 0;
    virtual void RenderScreenSpaceOverlay() = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetScreenshotRenderingService(ScreenshotRenderingService* service)
{
    ModuleServiceSlot<ScreenshotRenderingService>::Set(service);
}
inline ScreenshotRenderingService* GetScreenshotRenderingService()
{
    return ModuleServiceSlot<ScreenshotRenderingService>::Get();
}
