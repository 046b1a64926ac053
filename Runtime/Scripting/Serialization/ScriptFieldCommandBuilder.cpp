#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/IMGUI/IIMGUI.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
constexpr int kMaxSerializationDepth = 8;
constexpr uint32_t kFieldStatic = 0x10;
constexpr uint32_t kFieldLiteral = 0x40;
constexpr uint32_t kFieldNotSerialized = 0x80;
constexpr uint32_t kTypeInterface = 0x20;
constexpr uint32_t kTypeAbstract = 0x80;
constexpr uint32_t kTypeSerializable = 0x2000;
constexpr int32_t kGenericInstanceCode = 21;

bool IsCoreClassNamed(ManagedClassHandle klass, const char* name)
{
    return klass != nullptr && ManagedClassGetImage(klass) == ManagedCorlibImage() &&
           std::strcmp(ManagedClassGetName(klass), name) == 0;
}

ManagedClassHandle MulticastDelegateClass()
{
    static ManagedClassHandle s_Class = ManagedClassFromName(ManagedCorlibImage(), "System", "MulticastDelegate");
    return s_Class;
}

bool IsInLoadedScriptImage(ManagedClassHandle klass)
{
    PravixManager* manager = PravixManagerInstance();
    return manager != nullptr && manager->GetImageIndex(ManagedClassGetImage(klass)) >= 0;
}

// Serializable, concrete, outside the core library and in one of the scripting manager's images.
bool IsNestedSerializableClass(ManagedClassHandle klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = ManagedClassGetFlags(klass);
    return (flags & kTypeSerializable) != 0 && (flags & (kTypeAbstract | kTypeInterface)) == 0 &&
           !(ManagedClassIsGeneric(klass) && !ManagedClassIsInflated(klass)) &&
           ManagedClassGetImage(klass) != ManagedCorlibImage() && IsInLoadedScriptImage(klass);
}

bool EndsClassChain(ManagedClassHandle klass, const EngineManagedTypeTable& table)
{
    return klass == nullptr || klass == table.pravixBehaviour || klass == table.scriptableObject ||
           klass == table.object || IsCoreClassNamed(klass, "Dictionary`2");
}

int32_t TypeCodeOfClass(ManagedClassHandle klass)
{
    return klass != nullptr ? ManagedTypeGetKind(ManagedClassGetType(klass)) : 0;
}

void ReportUnsupportedEnum(const ScriptFieldInfo& info, ManagedClassHandle enumClass)
{
    char* typeName = ManagedTypeGetName(ManagedClassGetType(enumClass));
    ReportMessage(FormatToString("Unsupported enum type '%s' used for field '%s' in class '%s'",
                                 typeName != nullptr ? typeName : "", info.name,
                                 ManagedClassGetName(info.declaringClass))
                      .c_str(),
                  0, "", 165, kLogError, 0);
    std::free(typeName);
}

// The kind of a value of this code and class, as the routine selection orders it: primitives, the
// engine's value classes, the GUI style, enums (by their underlying type), engine object references.
// False for everything else; refused is set for enums without a stored form, which are reported.
bool SelectKind(const ScriptFieldInfo& info, int32_t code, ManagedClassHandle klass,
                const EngineManagedTypeTable& table, ScriptFieldKind& kind, uint32_t& metaFlags, bool& refused)
{
    refused = false;
    if (ScalarScriptFieldKind(code, kind, metaFlags))
        return true;
    if (klass == nullptr)
        return false;
    const std::pair<ManagedClassHandle, ScriptFieldKind> engine[] = {
        {table.vector3, kScriptFieldVector3},
        {table.vector2, kScriptFieldVector2},
        {table.vector4, kScriptFieldVector4},
        {table.rect, kScriptFieldRect},
        {table.quaternion, kScriptFieldQuaternion},
        {table.matrix4x4, kScriptFieldMatrix4x4},
        {table.bounds, kScriptFieldBounds},
        {table.color, kScriptFieldColor},
        {table.color32, kScriptFieldColor32},
        {table.layerMask, kScriptFieldLayerMask},
        {table.animationCurve, kScriptFieldAnimationCurve},
        {table.gradient, kScriptFieldGradient},
        {table.rectOffset, kScriptFieldRectOffset},
    };
    for (const auto& entry : engine)
    {
        if (entry.first != nullptr && entry.first == klass)
        {
            kind = entry.second;
            return true;
        }
    }
    IIMGUI* imgui = ImmediateGuiModuleInstance();
    if (imgui != nullptr && imgui->GetGUIStyleClass() == klass)
    {
        kind = kScriptFieldGUIStyle;
        return true;
    }
    if (ManagedClassIsEnum(klass))
    {
        const int32_t underlying = ManagedTypeGetKind(ManagedClassEnumBaseType(klass));
        uint32_t ignored = 0;
        if (underlying != kManagedTypeI8 && underlying != kManagedTypeU8 && underlying != kManagedTypeString &&
            ScalarScriptFieldKind(underlying, kind, ignored))
            return true;
        ReportUnsupportedEnum(info, klass);
        refused = true;
        return false;
    }
    if (code == kManagedTypeClass && table.object != nullptr && ManagedClassIsSubclassOf(klass, table.object))
    {
        kind = kScriptFieldReference;
        return true;
    }
    return false;
}

// The parameterless method of that name on the class or its nearest base class that has one.
ManagedMethodHandle FindParameterlessMethod(ManagedClassHandle klass, const char* name)
{
    for (ManagedClassHandle at = klass; at != nullptr; at = ManagedClassGetParent(at))
    {
        dynamic_array<ManagedMethodHandle> methods(kMemTempAlloc);
        ManagedClassGetMethods(at, methods);
        for (const ManagedMethodHandle& method : methods)
        {
            if (ManagedMethodParameterCount(method) == 0 && std::strcmp(ManagedMethodGetName(method), name) == 0)
                return method;
        }
    }
    return ManagedMethodHandle();
}

void ReportDepthWarning(const ScriptFieldInfo& info)
{
    std::string hierarchy;
    int number = kMaxSerializationDepth;
    for (const ScriptFieldInfo* at = &info; at != nullptr; at = at->enclosing, number--)
        hierarchy += FormatToString("%i: %s\n", number, ScriptFieldDisplayName(*at).c_str());
    const std::string name = ScriptFieldDisplayName(info);
    const std::string message =
        FormatToString("Serialization depth limit %i exceeded at '%s'. There may be an object composition cycle in "
                       "one or more of your serialized classes.\n\nSerialization hierarchy:\n%s",
                       kMaxSerializationDepth - 1, name.c_str(), hierarchy.c_str());
    int32_t context = 0;
    if (CurrentThreadIsMainThread())
    {
        if (PravixScript* script = FindScriptForClass(info.declaringClass))
            context = script->GetInstanceID();
    }
    ReportMessage(message.c_str(), 0, "", 84, kLogScriptingWarning, context);
}

void AppendSerializationCallback(const ScriptFieldBuilder& builder, ManagedMethodHandle interfaceMethod,
                                 bool beforeSerialize, ScriptFieldCommandList& list)
{
    if (builder.routines->callback == nullptr || !interfaceMethod)
        return;
    // The class's own implementation, found on an instance made for the purpose.
    ManagedObjectPtr probe = ManagedObjectNew(builder.klass);
    ManagedMethodHandle method =
        probe != nullptr ? ManagedObjectGetVirtualMethod(probe, interfaceMethod) : ManagedMethodHandle();
    if (!method)
        return;
    ScriptFieldCommand command;
    command.executor = builder.routines->callback;
    command.method = method.method;
    command.isBeforeSerialize = beforeSerialize;
    command.isAfterDeserialize = !beforeSerialize;
    list.push_back(command);
}

ScriptFieldData CommandData(const ScriptFieldInfo& info)
{
    ScriptFieldData data;
    data.field = info.field;
    data.name = info.name;
    data.fieldClass = info.fieldClass;
    data.typeCode = info.typeCode;
    data.offset = ManagedFieldGetOffset(info.field);
    data.isArrayOrList = info.isArrayOrList;
    data.elementClass = info.isArrayOrList ? info.elementClass : info.fieldClass;
    data.elementTypeCode = info.isArrayOrList ? info.elementTypeCode : info.typeCode;
    return data;
}

void AppendFieldCommands(const ScriptFieldBuilder& builder, const ScriptFieldInfo& info, ScriptFieldCommandList& list,
                         bool& depthWarningIssued)
{
    const ScriptFieldRoutineTable& routines = *builder.routines;
    ScriptFieldCommand command;
    command.field = CommandData(info);
    ScriptFieldInfo elementInfo = info;
    if (info.isArrayOrList)
    {
        // Arrays of arrays and of lists have no stored form.
        if (info.elementTypeCode == kManagedTypeSZArray || IsCoreListClass(info.elementClass))
            return;
        elementInfo.depth = info.depth + 1;
    }
    const int32_t code = info.isArrayOrList ? info.elementTypeCode : info.typeCode;
    ManagedClassHandle klass = info.isArrayOrList ? info.elementClass : info.fieldClass;
    ScriptFieldKind kind = kScriptFieldKindCount;
    bool refused = false;
    if (SelectKind(info, code, klass, *builder.table, kind, command.field.metaFlags, refused))
    {
        command.executor = info.isArrayOrList ? routines.array[kind] : routines.field[kind];
        if (routines.referencesOnly && !ScriptFieldKindHoldsReferences(kind))
            return;
        // Read styles refresh their managed side through this method.
        if (kind == kScriptFieldGUIStyle)
            command.method = FindParameterlessMethod(klass, "InternalOnAfterDeserialize").method;
        if (command.executor != nullptr)
            list.push_back(command);
        return;
    }
    if (refused || (code != kManagedTypeValueType && code != kManagedTypeClass) || !IsNestedSerializableClass(klass))
        return;
    ScriptFieldCommandList nested(kMemDynamicArray);
    ScriptFieldBuilder nestedBuilder = builder;
    nestedBuilder.klass = klass;
    nestedBuilder.depth = elementInfo.depth + (info.isArrayOrList ? 0 : 1);
    BuildScriptFieldCommands(nestedBuilder, nested, false, &elementInfo, depthWarningIssued);
    if (routines.referencesOnly && nested.empty())
        return;
    command.executor = info.isArrayOrList ? routines.arrayOfClass : routines.nestedClass;
    if (command.executor == nullptr)
        return;
    command.nestedCount = static_cast<uint32_t>(nested.size());
    list.push_back(command);
    for (const ScriptFieldCommand& inner : nested)
        list.push_back(inner);
}
} // namespace

bool IsCoreListClass(ManagedClassHandle klass)
{
    return IsCoreClassNamed(klass, "List`1");
}

ManagedClassHandle ScriptArrayElementClass(ManagedClassHandle klass, int32_t typeCode)
{
    if (klass == nullptr)
        return nullptr;
    if (typeCode == kManagedTypeSZArray)
        return ManagedTypeGetClassOrElementClass(ManagedClassGetType(klass));
    if (!IsCoreListClass(klass))
        return nullptr;
    ManagedFieldHandle items = ManagedClassGetFieldByName(klass, "_items");
    return items != nullptr ? ManagedTypeGetClassOrElementClass(ManagedFieldGetType(items)) : nullptr;
}

std::string ScriptFieldDisplayName(const ScriptFieldInfo& info)
{
    const char* nameSpace = info.declaringClass != nullptr ? ManagedClassGetNamespace(info.declaringClass) : "";
    const char* className = info.declaringClass != nullptr ? ManagedClassGetName(info.declaringClass) : "";
    if (nameSpace != nullptr && nameSpace[0] != '\0')
        return FormatToString("%s::%s.%s", nameSpace, className, info.name);
    return FormatToString("%s.%s", className, info.name);
}

bool InitScriptFieldInfo(ScriptFieldInfo& info, const ScriptFieldInfo* enclosing, ManagedFieldHandle field,
                         ManagedClassHandle klass, const ScriptFieldBuilder& builder, bool& depthWarningIssued)
{
    ManagedTypeHandle type = ManagedFieldGetType(field);
    info = ScriptFieldInfo();
    info.field = field;
    info.name = ManagedFieldGetName(field);
    info.attributes = ManagedFieldGetFlags(field);
    info.declaringClass = ManagedFieldGetParent(field);
    info.typeCode = ManagedTypeGetKind(type);
    info.fieldClass = ManagedClassFromType(type);
    info.depth = builder.depth;
    info.enclosing = enclosing;
    if (info.typeCode == kGenericInstanceCode)
        info.typeCode = ManagedClassIsValueType(info.fieldClass) ? kManagedTypeValueType : kManagedTypeClass;
    if (info.typeCode == kManagedTypeSZArray || IsCoreListClass(info.fieldClass))
    {
        info.isArrayOrList = true;
        info.elementClass = ScriptArrayElementClass(info.fieldClass, info.typeCode);
        info.elementTypeCode = TypeCodeOfClass(info.elementClass);
        if (info.elementTypeCode == kGenericInstanceCode)
            info.elementTypeCode =
                ManagedClassIsValueType(info.elementClass) ? kManagedTypeValueType : kManagedTypeClass;
    }
    return IsSerializableScriptField(info, klass, builder, depthWarningIssued);
}

bool IsSerializableScriptField(const ScriptFieldInfo& info, ManagedClassHandle klass, const ScriptFieldBuilder& builder,
                               bool& depthWarningIssued)
{
    const EngineManagedTypeTable& table = *builder.table;
    if ((info.attributes & (kFieldStatic | kFieldLiteral | kFieldNotSerialized)) != 0)
        return false;
    if (IsCoreClassNamed(info.fieldClass, "Dictionary`2"))
        return false;
    if (info.typeCode == kManagedTypeClass && !info.isArrayOrList)
    {
        if (MulticastDelegateClass() != nullptr && ManagedClassIsSubclassOf(info.fieldClass, MulticastDelegateClass()))
            return false;
        if (info.fieldClass == info.declaringClass &&
            !(table.object != nullptr && ManagedClassIsSubclassOf(info.fieldClass, table.object)))
            return false;
    }
    if (info.depth >= kMaxSerializationDepth && (info.typeCode == kManagedTypeClass || info.isArrayOrList))
    {
        if (!depthWarningIssued)
            ReportDepthWarning(info);
        depthWarningIssued = true;
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    return (info.attributes & 0xF) == 6 ||
           (table.serializePrivateVariables != nullptr &&
            ManagedClassHasAttribute(klass, table.serializePrivateVariables)) ||
           (table.serializeField != nullptr && ManagedFieldHasAttribute(info.field, table.serializeField));
}

void BuildScriptFieldCommands(const ScriptFieldBuilder& builder, ScriptFieldCommandList& list, bool isBaseClass,
                              const ScriptFieldInfo* enclosing, bool& depthWarningIssued)
{
    const EngineManagedTypeTable& table = *builder.table;
    const bool receivesCallbacks = !isBaseClass && table.iSerializationCallbackReceiver != nullptr &&
                                   ManagedClassIsSubclassOf(builder.klass, table.iSerializationCallbackReceiver);
    if (receivesCallbacks)
        AppendSerializationCallback(builder, table.onBeforeSerialize, true, list);
    ManagedClassHandle parent = ManagedClassGetParent(builder.klass);
    if (!EndsClassChain(parent, table))
    {
        ScriptFieldBuilder parentBuilder = builder;
        parentBuilder.klass = parent;
        BuildScriptFieldCommands(parentBuilder, list, true, nullptr, depthWarningIssued);
    }
    dynamic_array<ManagedFieldHandle> fields(kMemTempAlloc);
    ManagedClassGetFields(builder.klass, fields);
    for (ManagedFieldHandle field : fields)
    {
        ScriptFieldInfo info;
        if (InitScriptFieldInfo(info, enclosing, field, builder.klass, builder, depthWarningIssued))
            AppendFieldCommands(builder, info, list, depthWarningIssued);
    }
    if (receivesCallbacks)
        AppendSerializationCallback(builder, table.onAfterDeserialize, false, list);
}

void BuildScriptFieldCommandList(ManagedClassHandle scriptClass, const ScriptFieldRoutineTable& routines,
                                 ScriptFieldCommandList& list, bool& depthWarningIssued)
{
    if (scriptClass == nullptr)
        return;
    ScriptFieldBuilder builder;
    builder.klass = scriptClass;
    builder.scriptClass = scriptClass;
    builder.table = &GetEngineManagedTypeTable();
    builder.routines = &routines;
    BuildScriptFieldCommands(builder, list, false, nullptr, depthWarningIssued);
}

PravixScript* FindScriptForClass(ManagedClassHandle klass)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    if (manager == nullptr || klass == nullptr)
        return nullptr;
    for (const PPtr<PravixScript>& reference : manager->GetScripts())
    {
        Object* object = InstanceIDToObjectThreadSafe(reference.GetInstanceID(), 0);
        if (object != nullptr && object->IsDerivedFrom(*PravixScript::GetStaticTypeRecord()) &&
            static_cast<PravixScript*>(object)->GetScriptClass() == klass)
            return static_cast<PravixScript*>(object);
    }
    return nullptr;
}
