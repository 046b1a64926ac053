#include "Runtime/Bindings/DisplayBindings.h"

#include "Runtime/Core/Modules/IDisplaySizes.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ScriptingManager.h"

void DisplayGetSystemExtImpl(void* display, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (IDisplaySizes* sizes = GetDisplaySizes())
        sizes->GetSystemSize(display, *width, *height);
}

void DisplayGetRenderingExtImpl(void* display, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (IDisplaySizes* sizes = GetDisplaySizes())
        sizes->GetRenderingSize(display, *width, *height);
}

int32_t DisplayRelativeMouseAtImpl(int32_t, int32_t, int32_t* relativeX, int32_t* relativeY)
{
    *relativeX = 0;
    *relativeY = 0;
    return 0;
}

void FireManagedDisplaysUpdated()
{
    if (ScriptingManagerInstance() == nullptr || ManagedCurrentDomain() == nullptr)
        return;
    const ManagedMethodHandle fire = GetEngineManagedTypeTable().displayFireDisplaysUpdated;
    if (!fire)
        return;
    ManagedInvocation invocation(fire);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}
