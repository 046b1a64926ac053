#include "Runtime/Camera/CameraClasses.h"

#include "Runtime/Camera/Camera.h"

void RegisterCameraClasses()
{
    Camera::RegisterObjectClass();
}
