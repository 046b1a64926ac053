#include "Runtime/Bindings/CameraScriptCallbacks.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Camera/Culling/CullingGroupScriptService.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace camerascriptcallbacksdetail
{
// One of the camera class's static callbacks with the camera's managed object; an exception is logged
// against the camera.
void FireCameraCallback(ManagedMethodHandle EngineManagedTypeTable::*entry, Camera& camera)
{
    if (ScriptingManagerInstance() == nullptr)
        return;
    const ManagedMethodHandle method = GetEngineManagedTypeTable().*entry;
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.AddObject(GetOrCreateManagedWrapper(&camera));
    invocation.contextInstanceID = camera.GetInstanceID();
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}

class CameraCallbacks : public CameraScriptService
{
public:
    void FireOnPreCull(Camera& camera) override
    {
        FireCameraCallback(&EngineManagedTypeTable::cameraFireOnPreCull, camera);
    }
    void FireOnPreRender(Camera& camera) override
    {
        FireCameraCallback(&EngineManagedTypeTable::cameraFireOnPreRender, camera);
    }
    void FireOnPostRender(Camera& camera) override
    {
        FireCameraCallback(&EngineManagedTypeTable::cameraFireOnPostRender, camera);
    }
};

class CullingGroupEvents : public CullingGroupScriptService
{
public:
    // A group whose script object is gone hears nothing.
    void SendEvents(uint64_t scriptHandle, const CullingGroupEvent* events, int count) override
    {
        if (ScriptingManagerInstance() == nullptr)
            return;
        const ManagedMethodHandle method = GetEngineManagedTypeTable().cullingGroupSendEvents;
        ManagedObjectPtr group = ManagedGCHandleTarget(scriptHandle);
        if (!method || group == nullptr)
            return;
        ManagedInvocation invocation(method);
        invocation.AddObject(group);
        invocation.AddPointer(const_cast<CullingGroupEvent*>(events));
        invocation.AddInt(count);
        ManagedObjectPtr raised = nullptr;
        invocation.Invoke(&raised);
    }
    void FreeHandle(uint64_t handle) override { ManagedGCHandleFree(handle); }
};

CameraCallbacks s_CameraCallbacks;
CullingGroupEvents s_CullingGroupEvents;
} // namespace camerascriptcallbacksdetail

void InstallCameraScriptCallbacks()
{
    SetCameraScriptService(&camerascriptcallbacksdetail::s_CameraCallbacks);
    SetCullingGroupScriptService(&camerascriptcallbacksdetail::s_CullingGroupEvents);
}
