#include "Runtime/Serialize/Json/Managed/ManagedFieldUtilities.h"

#include <cstring>
#include <vector>

#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
constexpr uint32_t kTypeAttributeInterface = 0x20;
constexpr uint32_t kTypeAttributeAbstract = 0x80;
constexpr uint32_t kTypeAttributeSerializable = 0x2000;
} // namespace

bool IsCoreListClass(ManagedSerializationBridge& bridge, ScriptingClassPtr klass)
{
    return klass != nullptr && std::strcmp(bridge.ClassGetName(klass), "List`1") == 0 &&
           bridge.ClassIsInCoreLibrary(klass);
}

ScriptingFieldPtr GetListItemsField(ManagedSerializationBridge& bridge, ScriptingClassPtr klass)
{
    if (!IsCoreListClass(bridge, klass))
        return nullptr;
    std::vector<ScriptingFieldPtr> fields;
    bridge.ClassGetDeclaredFields(klass, fields);
    return fields.size() >= 2 ? fields[1] : nullptr;
}

std::string FormatUnsupportedEnumMessage(ManagedSerializationBridge& bridge, const ManagedFieldContext& field)
{
    const std::string typeName = bridge.EnumGetUnderlyingTypeName(field.fieldClass);
    return FormatToString("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName.c_str(),
                          bridge.FieldGetName(field.field), bridge.ClassGetName(bridge.FieldGetParent(field.field)));
}

void ConstructManagedObject(ManagedSerializationBridge& bridge, ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingObjectPtr exception = bridge.RunConstructor(object);
    if (exception != nullptr)
        bridge.LogManagedException(exception);
}

bool IsSerializableUserClass(ManagedSerializationBridge& bridge, ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t attributes = bridge.ClassGetTypeAttributes(klass);
    return (attributes & kTypeAttributeSerializable) != 0 &&
           (attributes & (kTypeAttributeAbstract | kTypeAttributeInterface)) == 0 &&
           !bridge.ClassIsGenericParameter(klass) && !bridge.ClassIsInCoreLibrary(klass) &&
           bridge.ClassIsInScriptAssembly(klass);
}
