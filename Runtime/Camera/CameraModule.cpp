#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CurrentCameraProvider.h"

namespace
{
CurrentCameraProvider s_CurrentCameraProvider;

void CleanupCameraModule()
{
    SetCurrentCameraService(nullptr);
    SetCurrentCamera(nullptr);
}
} // namespace

void RegisterCameraModule()
{
    Camera::RegisterObjectClass();
    SetCurrentCameraService(&s_CurrentCameraProvider);
}

TESSALY_MODULE_REGISTRATION(kCameraModule, "tessaly_camera", &RegisterCameraModule, &CleanupCameraModule,
                            "tessaly_gamecode", "tessaly_graphics");
