#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// How the routines reach the managed instance: fields at the cursor, arrays and core lists, nested
// objects and array elements. A cursor with a null base has no instance (type trees of array
// elements are described from the class alone).

// The classes a command names, as the runtime handles them.
inline ManagedClassHandle ScriptFieldClass(const ScriptFieldCommand& command)
{
    return static_cast<ManagedClassHandle>(const_cast<void*>(command.field.fieldClass));
}
inline ManagedClassHandle ScriptElementClass(const ScriptFieldCommand& command)
{
    return static_cast<ManagedClassHandle>(const_cast<void*>(command.field.elementClass));
}

template <class T> T& ScriptFieldAt(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor)
{
    return *static_cast<T*>(cursor.FieldAddress(command.field.offset));
}

// The array a field holds, or a core list's items and size.
class ScriptArrayAccessor
{
public:
    // (array, length), or (null, -1) when the field or the list's items are null; false without an
    // instance.
    static bool Get(const ScriptFieldData& field, const ScriptObjectCursor& cursor, ManagedObjectPtr& array,
                    int32_t& length);
    // Stores the array into the field, or into the list's items with its size (a null list field gets a
    // new list first).
    static void Set(const ScriptFieldData& field, const ScriptObjectCursor& cursor, ManagedObjectPtr array,
                    int32_t length);
};

// A new object of the class with its parameterless constructor run; an exception is logged.
ManagedObjectPtr NewConstructedManagedObject(ManagedClassHandle klass);
// The cursor on a nested class or struct field. With an instance a null class field first receives
// a constructed object; without one a class gets an unconstructed object that nothing keeps and a
// struct a zeroed box.
ScriptObjectCursor NestedScriptCursor(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor);
// Element i of an array of classes or structs: structs inline, a null class element replaced by a
// stored constructed object.
ScriptObjectCursor ScriptArrayElementCursor(const ScriptFieldCommand& command, ManagedObjectPtr array, int32_t index);
// An element of that class, described without an instance.
ScriptObjectCursor DetachedScriptElementCursor(const ScriptFieldCommand& command);
int32_t ScriptArrayElementSize(const ScriptFieldCommand& command);
// The native value a managed curve, gradient, offset or style points to from its first field.
template <class T> T* ScriptObjectNativeValue(ManagedObjectPtr wrapper)
{
    return wrapper != nullptr ? *reinterpret_cast<T**>(reinterpret_cast<uint8_t*>(wrapper) + 16) : nullptr;
}
// The engine object an instance ID names as the field's class may hold it: null for 0, for objects not
// found and, with an error, for objects of another class.
ManagedObjectPtr ScriptReferenceForField(int32_t instanceID, ManagedClassHandle fieldClass, const char* fieldName,
                                         uint32_t transferFlags);
// Runs a serialization callback or the style refresh on the cursor's object or inline value.
void InvokeScriptFieldMethod(ScriptingMethodPtr method, const ScriptObjectCursor& cursor);
void InvokeScriptFieldMethod(ScriptingMethodPtr method, ManagedObjectPtr object);
