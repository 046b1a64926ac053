#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the shell's screen-size reports need of the cameras, which sit above the screen manager: the
// cameras whose aspect follows their pixel rectangle take the screen's new shape. Without one
// registered no camera hears of it. Main thread only.
class CameraAspectService
{
public:
    virtual ~CameraAspectService() = default;

    virtual void RefreshImplicitAspects() = 0;
};

// Filled by the camera module's unit, which keeps the camera list.
inline void SetCameraAspectService(CameraAspectService* service)
{
    ModuleServiceSlot<CameraAspectService>::Set(service);
}
inline CameraAspectService* GetCameraAspectService()
{
    return ModuleServiceSlot<CameraAspectService>::Get();
}
