#include "Runtime/Camera/CurrentCameraProvider.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"

namespace currentcameradetail
{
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
    return RectToPixelRect(GetCurrentCamera()->ComputePixelRect());
}

void CurrentCameraProvider::ForgetRenderTexture(RenderTexture& texture)
{
    ccd::ForEachCamera([&texture](Camera& camera) { camera.OnTargetTextureDestroyed(texture); });
}

void CurrentCameraProvider::ForgetRenderSurface(RenderSurfaceBase* surface, RenderTexture& texture)
{
    ccd::ForEachCamera([surface, &texture](Camera& camera) { camera.OnRenderBuffersReleased(surface, &texture); });
}
