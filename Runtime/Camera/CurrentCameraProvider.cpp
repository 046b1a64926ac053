#include "Runtime/Camera/CurrentCameraProvider.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"

namespace currentcameradetail
{
Camera* s_CurrentCamera = nullptr;

template <class Visit> void ForEachCamera(Visit visit)
{
    dynamic_array<Object*> cameras(kMemTempAlloc);
    Object::FindObjectsOfType(Camera::GetStaticTypeRecord(), cameras, false);
    for (Object* camera : cameras)
        visit(*static_cast<Camera*>(camera));
}
} // namespace currentcameradetail

namespace ccd = currentcameradetail;

Camera* GetCurrentCamera()
{
    return ccd::s_CurrentCamera;
}

void SetCurrentCamera(Camera* camera)
{
    ccd::s_CurrentCamera = camera;
}

bool CurrentCameraProvider::HasCurrentCamera()
{
    return ccd::s_CurrentCamera != nullptr;
}

void CurrentCameraProvider::GetCurrentCameraPixelSize(int32_t& width, int32_t& height)
{
    const RectInt r = ComputeCurrentCameraPixelRect();
    width = r.width;
    height = r.height;
}

RectInt CurrentCameraProvider::ComputeCurrentCameraPixelRect()
{
    return RectToPixelRect(ccd::s_CurrentCamera->ComputePixelRect());
}

void CurrentCameraProvider::ForgetRenderTexture(RenderTexture& texture)
{
    ccd::ForEachCamera([&texture](Camera& camera) { camera.OnTargetTextureDestroyed(texture); });
}

void CurrentCameraProvider::ForgetRenderSurface(RenderSurfaceBase* surface, RenderTexture& texture)
{
    ccd::ForEachCamera([surface, &texture](Camera& camera) { camera.OnRenderBuffersReleased(surface, &texture); });
}
