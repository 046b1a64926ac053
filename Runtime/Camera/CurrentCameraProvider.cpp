#include "Runtime/Camera/CurrentCameraProvider.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Containers/DynamicArray.h"

Camera* GetCurrentCamera()
{
    const CameraList* list = CameraListInstance();
    return list != nullptr ? list->CurrentCamera() : nullptr;
}

void SetCurrentCamera(Camera* camera)
{
    if (CameraList* list = CameraListInstance())
        list->SetCurrentCamera(camera);
}

bool CurrentCameraProvider::HasCurrentCamera()
{
    return GetCurrentCamera() != nullptr;
}

void CurrentCameraProvider::GetCurrentCameraPixelSize(int32_t& width, int32_t& height)
{
    const RectInt r = ComputeCurrentCameraPixelRect();
    width = r.width;
    height = r.height;
}

RectInt CurrentCameraProvider::ComputeCurrentCameraPixelRect()
{
    return GetCurrentCamera()->GetPixelRectRounded();
}

Camera* CurrentCameraProvider::GetCurrentCameraView(Matrix4x4f& worldToCamera)
{
    Camera* camera = GetCurrentCamera();
    if (camera != nullptr)
        worldToCamera = camera->GetWorldToCameraMatrix();
    return camera;
}

void CurrentCameraProvider::ForgetRenderTexture(RenderTexture& texture)
{
    if (CameraList* list = CameraListInstance())
        list->OnRenderTextureDestroyed(texture);
}

void CurrentCameraProvider::ForgetRenderSurface(RenderSurfaceBase* surface, RenderTexture& texture)
{
    CameraList* list = CameraListInstance();
    if (list != nullptr)
        list->OnRenderBuffersReleased(surface, &texture);
    // The surface is freed next: a camera outside the lists (disabled, or joining after a walk) must not
    // keep pointing at it either.
    dynamic_array<Object*> cameras(kMemTempAlloc);
    Object::FindObjectsOfType(Camera::GetStaticTypeRecord(), cameras, false);
    for (Object* object : cameras)
    {
        Camera& camera = *static_cast<Camera*>(object);
        if (list == nullptr || !list->IsListed(camera))
            camera.OnRenderBuffersReleased(surface, &texture);
    }
}
