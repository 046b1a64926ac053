#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CurrentCameraProvider.h"
#include "Runtime/Settings/GraphicsSettingsServices.h"

namespace cameramoduledetail
{
// The graphics settings class makes the camera list as rendering starts up.
class CameraRegistries : public RenderRegistriesService
{
public:
    void CreateRegistries() override { CreateCameraList(); }
    void DestroyRegistries() override { DestroyCameraList(); }
};

CameraRegistries s_Registries;
CurrentCameraProvider s_CurrentCameraProvider;

void CleanupCameraModule()
{
    SetCurrentCameraService(nullptr);
}
} // namespace cameramoduledetail

void RegisterCameraModule()
{
    Camera::RegisterObjectClass();
    SetCurrentCameraService(&cameramoduledetail::s_CurrentCameraProvider);
    SetRenderRegistriesService(&cameramoduledetail::s_Registries);
}

TESSALY_MODULE_REGISTRATION(kCameraModule, "tessaly_camera", &RegisterCameraModule,
                            &cameramoduledetail::CleanupCameraModule, "tessaly_gamecode", "tessaly_graphics");
