#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

#include "Runtime/Core/Containers/CallbackList.h"

namespace managedtypetabledetail
{
constinit FixedCallbackList<> s_Build;
constinit FixedCallbackList<> s_Clear;
} // namespace managedtypetabledetail

void RegisterManagedTypeTableCallbacks(ManagedTypeTableCallback build, ManagedTypeTableCallback clear)
{
    managedtypetabledetail::s_Build.Register(build);
    managedtypetabledetail::s_Clear.Register(clear);
}

void UnregisterManagedTypeTableCallbacks(ManagedTypeTableCallback build, ManagedTypeTableCallback clear)
{
    if (build != nullptr)
        managedtypetabledetail::s_Build.Unregister(build);
    if (clear != nullptr)
        managedtypetabledetail::s_Clear.Unregister(clear);
}

void RunManagedTypeTableBuildCallbacks()
{
    managedtypetabledetail::s_Build.Invoke();
}

void RunManagedTypeTableClearCallbacks()
{
    managedtypetabledetail::s_Clear.Invoke();
}
