#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/CameraTransfer.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

ClassTypeRecord Camera::s_TypeRecord;

void Camera::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Camera>(&Behaviour::s_TypeRecord, kClassID, "Camera", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Camera)
