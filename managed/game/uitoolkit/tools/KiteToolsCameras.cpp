#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
using TessalyEngine::Camera;
using TessalyEngine::Object;

TessalyEngine::Camera* KiteTools::CameraForLayer(int32_t layer)
{
    const int32_t mask = 1 << (layer & 31);
    const auto draws = [mask](Camera* camera)
    { return Object::IsAlive(camera) && (camera->GetCullingMask() & mask) != 0; };
    UICamera::EnsureClassState();
    for (int32_t i = 0; i < UICamera::eventCameras->count; i++)
    {
        Camera* camera = UICamera::eventCameras->GetAt(i)->GetCachedCamera();
        if (draws(camera))
            return camera;
    }
    if (Camera* main = Camera::GetMain(); draws(main))
        return main;
    auto* cameras = Camera::GetAllCameras();
    for (int32_t i = 0; cameras != nullptr && i < cameras->Length(); i++)
    {
        Camera* camera = cameras->Data()[i].Get();
        if (draws(camera) && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}
} // namespace Game
