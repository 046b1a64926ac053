#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// Questions about managed fields and classes that the script-field transfers share.

// Only the core library's generic list counts; a user class of the same name is a plain class.
bool IsCoreListClass(ManagedSerializationBridge& bridge, ScriptingClassPtr klass);
// The field that holds a core list's element array, or null.
ScriptingFieldPtr GetListItemsField(ManagedSerializationBridge& bridge, ScriptingClassPtr klass);
std::string FormatUnsupportedEnumMessage(ManagedSerializationBridge& bridge, const ManagedFieldContext& field);
// Runs the object's parameterless constructor; an exception it throws is logged and swallowed.
void ConstructManagedObject(ManagedSerializationBridge& bridge, ScriptingObjectPtr object);
inline bool IsPublicFieldAccess(uint32_t fieldAttributes)
{
    return (fieldAttributes & 0xF) == 6;
}
// A class whose objects the script-field transfers serialize field by field.
bool IsSerializableUserClass(ManagedSerializationBridge& bridge, ScriptingClassPtr klass);
