#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class RenderTexture;
struct RenderSurfaceBase;

// What render textures and their pool need of the cameras, which sit above them: the camera that is
// rendering now, and the cameras' cached references to targets that go away. Without one registered
// there is no current camera and nothing to forget. Main thread only.
class CurrentCameraService
{
public:
    virtual ~CurrentCameraService() = default;

    virtual bool HasCurrentCamera() = 0;
    // The rest ask of the current camera, and are called only while there is one.
    virtual void GetCurrentCameraPixelSize(int32_t& width, int32_t& height) = 0;
    virtual bool CurrentCameraUsesPixelRectViewport() = 0;
    virtual RectInt ComputeCurrentCameraPixelRect() = 0;

    // Every camera drops the texture as its target, or its cached references to one of its surfaces.
    virtual void ForgetRenderTexture(RenderTexture& texture) = 0;
    virtual void ForgetRenderSurface(RenderSurfaceBase* surface, RenderTexture& texture) = 0;
};

// Filled by the camera module's unit, which keeps the camera list and the current camera.
inline void SetCurrentCameraService(CurrentCameraService* service)
{
    ModuleServiceSlot<CurrentCameraService>::Set(service);
}
inline CurrentCameraService* GetCurrentCameraService()
{
    return ModuleServiceSlot<CurrentCameraService>::Get();
}
