#include "Runtime/Scripting/GUIPass.h"

#include "Runtime/Pravix/IMGUIManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"

namespace
{
// The static's own exceptions are logged by the invocation.
void CallStatic(ManagedMethodHandle method, std::initializer_list<int32_t> arguments, int32_t instanceID)
{
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.contextInstanceID = instanceID;
    for (int32_t argument : arguments)
        invocation.AddInt(argument);
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}

bool EndsQuietly(ManagedMethodHandle endFromException, ManagedObjectPtr exception, int32_t instanceID)
{
    if (!endFromException)
        return false;
    ManagedInvocation invocation(endFromException);
    invocation.contextInstanceID = instanceID;
    invocation.AddObject(exception);
    ManagedObjectPtr raised = nullptr;
    return invocation.InvokeBoolean(&raised);
}
} // namespace

void RunGUIPass(ManagedObjectPtr instance, ManagedMethodHandle onGUI, int32_t instanceID, int32_t displayIndex,
                bool useLayout)
{
    const IMGUIManagedTypeTable& table = GetIMGUIManagedTypeTable();
    const int32_t layout = useLayout ? 1 : 0;
    CallStatic(table.makeMasterEventCurrent, {displayIndex}, instanceID);
    CallStatic(table.beginGUI, {0, instanceID, layout}, instanceID);
    ManagedInvocation invocation(instance, onGUI);
    invocation.contextInstanceID = instanceID;
    invocation.logExceptions = 0;
    invocation.ClampArgumentCount();
    ManagedObjectPtr exception = nullptr;
    invocation.InvokeIfArgumentsMatch(&exception);
    if (exception == nullptr)
        CallStatic(table.endGUI, {layout}, instanceID);
    else if (!EndsQuietly(table.endGUIFromException, exception, instanceID))
        LogManagedException(exception, instanceID, nullptr);
}
