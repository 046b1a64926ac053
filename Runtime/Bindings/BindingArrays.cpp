#include "Runtime/Bindings/BindingArrays.h"

#include <cstring>

#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ScriptingManager.h"

ManagedObjectPtr NewManagedByteArray(const void* bytes, size_t size)
{
    const ScriptingManager* scripting = ScriptingManagerInstance();
    ManagedClassHandle byteClass = scripting != nullptr ? scripting->GetCommonClasses().byteClass : nullptr;
    if (byteClass == nullptr)
        return nullptr;
    ManagedObjectPtr array = NewManagedArray(byteClass, 1, int64_t(size));
    if (size != 0)
        std::memcpy(ManagedArrayElementAddress(array, 0, 1), bytes, size);
    return array;
}
