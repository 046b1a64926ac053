#include "Runtime/Bindings/MouseEvents.h"

#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace mouseeventsdetail
{
constexpr int32_t kSkipRenderTextureCameras = 1;

bool ManagedCodeRuns()
{
    return ScriptingManagerInstance() != nullptr && ManagedCurrentDomain() != nullptr;
}
} // namespace mouseeventsdetail

void SendManagedMouseEvents()
{
    if (!mouseeventsdetail::ManagedCodeRuns())
        return;
    const ManagedMethodHandle pass = GetEngineManagedTypeTable().sendMouseEventsDoSendMouseEvents;
    if (!pass)
        return;
    ManagedInvocation invocation(pass);
    invocation.AddInt(mouseeventsdetail::kSkipRenderTextureCameras);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}

void NotifyManagedMouseMoved()
{
    if (!mouseeventsdetail::ManagedCodeRuns())
        return;
    const ManagedMethodHandle moved = GetEngineManagedTypeTable().sendMouseEventsSetMouseMoved;
    if (!moved)
        return;
    ManagedInvocation invocation(moved);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}
