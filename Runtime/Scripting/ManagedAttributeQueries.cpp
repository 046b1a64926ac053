#include "Runtime/Scripting/ManagedAttributeQueries.h"

#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace attributequerydetail
{
ManagedObjectPtr InvokeWithType(ManagedMethodHandle method, ManagedClassHandle klass)
{
    if (!method || klass == nullptr)
        return nullptr;
    ManagedInvocation invocation(method);
    invocation.AddObject(ManagedClassGetSystemType(klass));
    ManagedObjectPtr exception = nullptr;
    return invocation.Invoke(&exception);
}
} // namespace attributequerydetail

ManagedClassHandle GetParentTypeDisallowingMultipleInclusion(ManagedClassHandle klass)
{
    ManagedObjectPtr type = attributequerydetail::InvokeWithType(
        GetEngineManagedTypeTable().getParentTypeDisallowingMultipleInclusion, klass);
    return type != nullptr ? ManagedClassFromSystemType(type) : nullptr;
}

ManagedObjectPtr GetRequiredComponents(ManagedClassHandle klass)
{
    return attributequerydetail::InvokeWithType(GetEngineManagedTypeTable().getRequiredComponents, klass);
}

int32_t GetDefaultExecutionOrderFor(ManagedClassHandle klass)
{
    ManagedMethodHandle method = GetEngineManagedTypeTable().getDefaultExecutionOrderFor;
    if (!method || klass == nullptr)
        return 0;
    ManagedInvocation invocation(method);
    invocation.AddObject(ManagedClassGetSystemType(klass));
    ManagedObjectPtr exception = nullptr;
    const int32_t order = invocation.InvokeInt(&exception);
    return exception != nullptr ? 0 : order;
}
