#include "Runtime/Scripting/Serialization/ScriptFieldAccess.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"

namespace
{
constexpr int32_t kReferenceSize = static_cast<int32_t>(sizeof(void*));

struct ListFields
{
    ManagedFieldHandle items = nullptr;
    ManagedFieldHandle size = nullptr;
};

ListFields FindListFields(ManagedClassHandle listClass)
{
    return ListFields{ManagedClassGetFieldByName(listClass, "_items"), ManagedClassGetFieldByName(listClass, "_size")};
}

template <class T> T& At(ManagedObjectPtr object, ManagedFieldHandle field)
{
    return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(object) + ManagedFieldGetOffset(field));
}
} // namespace

bool ScriptArrayAccessor::Get(const ScriptFieldData& field, const ScriptObjectCursor& cursor, ManagedObjectPtr& array,
                              int32_t& length)
{
    array = nullptr;
    length = -1;
    if (cursor.base == nullptr)
        return false;
    ManagedObjectPtr value = *static_cast<ManagedObjectPtr*>(cursor.FieldAddress(field.offset));
    if (value != nullptr && field.typeCode != kManagedTypeSZArray)
    {
        const ListFields list = FindListFields(ManagedObjectGetClass(value));
        if (list.items == nullptr || list.size == nullptr)
            return true;
        ManagedObjectPtr items = At<ManagedObjectPtr>(value, list.items);
        if (items == nullptr)
            return true;
        array = items;
        length = At<int32_t>(value, list.size);
        return true;
    }
    if (value != nullptr)
    {
        array = value;
        length = ManagedArrayLength(value);
    }
    return true;
}

void ScriptArrayAccessor::Set(const ScriptFieldData& field, const ScriptObjectCursor& cursor, ManagedObjectPtr array,
                              int32_t length)
{
    if (cursor.base == nullptr)
        return;
    ManagedObjectPtr& slot = *static_cast<ManagedObjectPtr*>(cursor.FieldAddress(field.offset));
    if (field.typeCode == kManagedTypeSZArray)
    {
        slot = array;
        return;
    }
    ManagedObjectPtr list =
        slot != nullptr
            ? slot
            : NewConstructedManagedObject(static_cast<ManagedClassHandle>(const_cast<void*>(field.fieldClass)));
    if (list == nullptr)
        return;
    const ListFields fields = FindListFields(ManagedObjectGetClass(list));
    if (fields.items == nullptr || fields.size == nullptr)
        return;
    At<ManagedObjectPtr>(list, fields.items) = array;
    At<int32_t>(list, fields.size) = length;
    slot = list;
}

ManagedObjectPtr NewConstructedManagedObject(ManagedClassHandle klass)
{
    if (klass == nullptr)
        return nullptr;
    ManagedObjectPtr object = ManagedObjectNew(klass);
    if (object == nullptr)
        return nullptr;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectRunConstructorCatching(object, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0, nullptr);
    return object;
}

ScriptObjectCursor NestedScriptCursor(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor)
{
    const bool valueType = command.field.typeCode == kManagedTypeValueType;
    if (cursor.base == nullptr)
        return ScriptObjectCursor{reinterpret_cast<uint8_t*>(ManagedObjectNew(ScriptFieldClass(command))), false};
    if (valueType)
        return ScriptObjectCursor{static_cast<uint8_t*>(cursor.FieldAddress(command.field.offset)), true};
    ManagedObjectPtr& slot = ScriptFieldAt<ManagedObjectPtr>(command, cursor);
    if (slot == nullptr)
        slot = NewConstructedManagedObject(ScriptFieldClass(command));
    return ScriptObjectCursor{reinterpret_cast<uint8_t*>(slot), false};
}

int32_t ScriptArrayElementSize(const ScriptFieldCommand& command)
{
    return command.field.elementTypeCode == kManagedTypeValueType
               ? ManagedClassArrayElementSize(ScriptElementClass(command))
               : kReferenceSize;
}

ScriptObjectCursor ScriptArrayElementCursor(const ScriptFieldCommand& command, ManagedObjectPtr array, int32_t index)
{
    if (command.field.elementTypeCode == kManagedTypeValueType)
        return ScriptObjectCursor{
            static_cast<uint8_t*>(ManagedArrayElementAddress(array, index, ScriptArrayElementSize(command))), true};
    ManagedObjectPtr element = ManagedArrayGetReference(array, index);
    if (element == nullptr)
    {
        element = NewConstructedManagedObject(ScriptElementClass(command));
        ManagedArraySetReference(array, index, element);
    }
    return ScriptObjectCursor{reinterpret_cast<uint8_t*>(element), false};
}

ScriptObjectCursor DetachedScriptElementCursor(const ScriptFieldCommand& command)
{
    ManagedClassHandle klass = ScriptElementClass(command);
    return ScriptObjectCursor{reinterpret_cast<uint8_t*>(klass != nullptr ? ManagedObjectNew(klass) : nullptr), false};
}

ManagedObjectPtr ScriptReferenceForField(int32_t instanceID, ManagedClassHandle fieldClass, const char* fieldName,
                                         uint32_t transferFlags)
{
    if (instanceID == 0)
        return nullptr;
    ManagedObjectPtr object = InstanceIDToManagedObject(instanceID, transferFlags);
    // Managed code trusts a field's declared class; data naming another class would break that.
    if (object != nullptr && fieldClass != nullptr &&
        !ManagedClassIsSubclassOf(ManagedObjectGetClass(object), fieldClass))
    {
        ErrorString(FormatToString("Reference to instance %d does not fit field '%s' of class '%s'; read as null.",
                                   instanceID, fieldName, ManagedClassGetName(fieldClass))
                        .c_str());
        return nullptr;
    }
    return object;
}

void InvokeScriptFieldMethod(ScriptingMethodPtr method, ManagedObjectPtr object)
{
    if (method == nullptr || object == nullptr)
        return;
    ManagedInvocation invocation(object, ManagedMethodHandle{static_cast<const pravix::Method*>(method), 1});
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void InvokeScriptFieldMethod(ScriptingMethodPtr method, const ScriptObjectCursor& cursor)
{
    if (method == nullptr || cursor.base == nullptr)
        return;
    if (!cursor.isInline)
    {
        InvokeScriptFieldMethod(method, reinterpret_cast<ManagedObjectPtr>(cursor.base));
        return;
    }
    ManagedInvocation invocation(static_cast<void*>(cursor.base),
                                 ManagedMethodHandle{static_cast<const pravix::Method*>(method), 1});
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}
