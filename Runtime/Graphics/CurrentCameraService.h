#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

// The camera class is the camera module's; renderers only pass it on to their callbacks.
class Camera;
class RenderTexture;
struct RenderSurfaceBase;

// What render textures, their pool and renderers need of the cameras, which sit above them: the camera
// that is rendering now, and the cameras' cached references to targets that go away. Without one registered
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
    // The current camera and its world-to-camera matrix, brought up to date.
    virtual Camera* GetCurrentCameraView(Matrix4x4f& worldToCamera) = 0;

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
