#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"

void RegisterCameraModule()
{
    Camera::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kCameraModule, "tessaly_camera", &RegisterCameraModule, nullptr, "tessaly_gamecode",
                            "tessaly_graphics");
