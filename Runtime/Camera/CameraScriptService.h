#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Camera;

// The managed camera class's static callbacks, each handed the camera's managed object: before its cull,
// before and after its render. The scripting bindings fill it; they skip the calls while scripting is not
// running. Main thread.
class CameraScriptService
{
public:
    virtual ~CameraScriptService() = default;
    virtual void FireOnPreCull(Camera& camera) = 0;
    virtual void FireOnPreRender(Camera& camera) = 0;
    virtual void FireOnPostRender(Camera& camera) = 0;
};

// Filled by the bindings module's unit.
inline void SetCameraScriptService(CameraScriptService* service)
{
    ModuleServiceSlot<CameraScriptService>::Set(service);
}
inline CameraScriptService* GetCameraScriptService()
{
    return ModuleServiceSlot<CameraScriptService>::Get();
}
