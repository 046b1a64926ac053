#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"

void RegisterCameraModule()
{
    Camera::RegisterObjectClass();
}
