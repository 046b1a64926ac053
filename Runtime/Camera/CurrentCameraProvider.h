#pragma once
#include "Runtime/Graphics/CurrentCameraService.h"

class Camera;

// The camera list's current camera, the one that renders now and which render textures ask about; null
// between renders and while no list exists. Main thread only.
Camera* GetCurrentCamera();
void SetCurrentCamera(Camera* camera);

// What render textures ask of the cameras: the current camera's size, and the listed cameras' release
// checks when a texture or one of its surfaces goes away. The camera module's unit registers it.
class CurrentCameraProvider : public CurrentCameraService
{
public:
    bool HasCurrentCamera() override;
    void GetCurrentCameraPixelSize(int32_t& width, int32_t& height) override;
    // No camera render in this engine asks for its pixel rectangle as the back buffer's viewport yet.
    bool CurrentCameraUsesPixelRectViewport() override { return false; }
    RectInt ComputeCurrentCameraPixelRect() override;
    Camera* GetCurrentCameraView(Matrix4x4f& worldToCamera) override;
    void ForgetRenderTexture(RenderTexture& texture) override;
    void ForgetRenderSurface(RenderSurfaceBase* surface, RenderTexture& texture) override;
};
