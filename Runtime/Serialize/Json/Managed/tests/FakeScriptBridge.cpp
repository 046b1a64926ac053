#include "Runtime/Serialize/Json/Managed/tests/FakeScriptBridge.h"

#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/IMGUI/IIMGUI.h"
#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"
#include "Runtime/Serialize/Json/Managed/ManagedFieldUtilities.h"

FakeScriptBridge::FakeScriptBridge()
{
    for (FakeClass* engine : {&vector3, &color, &curveClass, &gradientClass, &rectOffsetClass, &guiStyleClass})
    {
        engine->inScriptAssembly = false;
        engine->attributes = 0;
    }
    behaviour.parent = &objectClass;
    texture.parent = &objectClass;
    material.parent = &objectClass;
    for (FakeClass* engine : {&objectClass, &behaviour, &texture, &material, &intClass, &stringClass})
        engine->inScriptAssembly = false;
    intClass.inCoreLibrary = true;
    stringClass.inCoreLibrary = true;
    SetManagedSerializationBridge(this);
}

FakeScriptBridge::~FakeScriptBridge()
{
    SetManagedSerializationBridge(nullptr);
}

uint8_t* FakeScriptBridge::NewInstance(FakeClass* klass)
{
    m_Objects.emplace_back(kManagedObjectHeaderSize + klass->instanceSize, 0);
    uint8_t* object = m_Objects.back().data();
    At<FakeClass*>(object, 8) = klass;
    if (klass == &curveClass)
        At<void*>(object, 16) = &m_Curves.emplace_back();
    else if (klass == &gradientClass)
        At<void*>(object, 16) = &m_Gradients.emplace_back();
    else if (klass == &rectOffsetClass)
        At<void*>(object, 16) = &m_RectOffsets.emplace_back();
    else if (klass == &guiStyleClass)
        At<void*>(object, 16) = &m_GUIStyles.emplace_back();
    return object;
}

uint8_t* FakeScriptBridge::EngineObject(FakeClass* klass, int32_t instanceID)
{
    uint8_t* object = NewInstance(klass);
    At<int32_t>(object, 16) = instanceID;
    if (instanceID != 0)
        m_Wrappers[instanceID] = object;
    return object;
}

FakeClass* FakeScriptBridge::ClassOf(const void* object)
{
    return *reinterpret_cast<FakeClass* const*>(static_cast<const uint8_t*>(object) + 8);
}

const ScriptFieldCommandList& FakeScriptBridge::Commands(FakeClass* klass, JsonTransferKind kind)
{
    std::unique_ptr<FakeCache>& cache = m_Caches[klass];
    if (cache == nullptr)
    {
        cache = std::make_unique<FakeCache>();
        bool depthMessageLogged = false;
        for (CommandListBuilder builder : builders)
            builder(klass, reinterpret_cast<ScriptFieldCommandCache*>(cache.get()), depthMessageLogged);
    }
    static const ScriptFieldCommandList s_Empty;
    const ScriptFieldCommandList* list = cache->Find(kind);
    return list != nullptr ? *list : s_Empty;
}

bool FakeScriptBridge::ClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    for (const FakeClass* c = Fake(klass); c != nullptr; c = c->parent)
        if (c == base)
            return true;
    return false;
}

ScriptingClassPtr FakeScriptBridge::GetEngineManagedClass(EngineManagedClass which)
{
    switch (which)
    {
    case EngineManagedClass::kVector3:
        return &vector3;
    case EngineManagedClass::kColor:
        return &color;
    case EngineManagedClass::kAnimationCurve:
        return &curveClass;
    case EngineManagedClass::kGradient:
        return &gradientClass;
    case EngineManagedClass::kRectOffset:
        return &rectOffsetClass;
    case EngineManagedClass::kObject:
        return &objectClass;
    case EngineManagedClass::kPravixBehaviour:
        return &behaviour;
    default:
        return nullptr;
    }
}

void FakeScriptBridge::ClassGetDeclaredFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields)
{
    for (const FakeField& field : Fake(klass)->fields)
        fields.push_back(&field);
}

bool FakeScriptBridge::SelectSerializedField(ScriptFieldData& context, ScriptingFieldPtr field, ScriptingClassPtr,
                                             int depth, bool& depthMessageLogged)
{
    const FakeField& fake = *static_cast<const FakeField*>(field);
    if (depth >= 8 && (fake.isArray || fake.typeCode == kManagedTypeClass))
    {
        if (!depthMessageLogged)
            depthMessages++;
        depthMessageLogged = true;
        return false;
    }
    context.field = field;
    context.name = fake.name.c_str();
    context.fieldClass = fake.klass;
    context.typeCode = fake.typeCode;
    context.offset = fake.offset;
    context.metaFlags = 0;
    context.isArrayOrList = fake.isArray;
    context.elementClass = fake.elementClass;
    context.elementTypeCode = fake.elementCode;
    return true;
}

ScriptingMethodPtr FakeScriptBridge::FindSerializationCallback(ScriptingClassPtr klass, const char* methodName)
{
    if (!Fake(klass)->hasCallbacks)
        return nullptr;
    return std::strcmp(methodName, "OnBeforeSerialize") == 0 ? &m_BeforeSerialize : &m_AfterDeserialize;
}

ScriptingMethodPtr FakeScriptBridge::ClassFindMethod(ScriptingClassPtr klass, const char* methodName)
{
    for (const FakeClass* c = Fake(klass); c != nullptr; c = c->parent)
    {
        if (c->hasStyleRefresh && std::strcmp(methodName, "InternalOnAfterDeserialize") == 0)
            return &m_StyleRefresh;
    }
    return nullptr;
}

void FakeScriptBridge::InvokeMethod(ScriptingMethodPtr method, const ScriptObjectCursor& target)
{
    (void)target;
    if (method == &m_StyleRefresh)
        calls.push_back("InternalOnAfterDeserialize");
    else
        calls.push_back(method == &m_BeforeSerialize ? "OnBeforeSerialize" : "OnAfterDeserialize");
}

ScriptingObjectPtr FakeScriptBridge::RunConstructor(ScriptingObjectPtr object)
{
    FakeClass* klass = ClassOf(object);
    if (klass->constructorValue != 0)
        At<int32_t>(object, 16) = klass->constructorValue;
    return klass->constructorThrows ? String("constructor failed") : nullptr;
}

ScriptingObjectPtr FakeScriptBridge::GetOrCreateFieldObject(const ScriptFieldData& field,
                                                            const ScriptObjectCursor& container)
{
    ScriptingObjectPtr& slot = *static_cast<ScriptingObjectPtr*>(container.FieldAddress(field.offset));
    if (slot == nullptr)
    {
        slot = NewObject(field.fieldClass);
        ConstructManagedObject(*this, slot);
    }
    return slot;
}

ScriptingObjectPtr FakeScriptBridge::NewString(const char* text, size_t length)
{
    m_Strings.emplace_back(text, length);
    return &m_Strings.back();
}

ScriptingObjectPtr FakeScriptBridge::WrapperForInstanceID(int32_t instanceID, uint32_t)
{
    const auto found = m_Wrappers.find(instanceID);
    return found != m_Wrappers.end() ? found->second : nullptr;
}

bool FakeScriptBridge::GetArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container,
                                     ScriptingObjectPtr& array, int32_t& length)
{
    array = *static_cast<ScriptingObjectPtr*>(container.FieldAddress(field.offset));
    length = ArrayLength(array);
    return true;
}

void FakeScriptBridge::StoreArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container,
                                       ScriptingObjectPtr array, int32_t)
{
    *static_cast<ScriptingObjectPtr*>(container.FieldAddress(field.offset)) = array;
}

ScriptingObjectPtr FakeScriptBridge::NewArray(ScriptingClassPtr elementClass, size_t elementSize, int32_t length)
{
    m_Arrays.push_back(FakeArray{const_cast<FakeClass*>(Fake(elementClass)), elementSize, length,
                                 std::vector<uint8_t>(elementSize * static_cast<size_t>(length) + 1, 0)});
    return &m_Arrays.back();
}

void* FakeScriptBridge::ArrayElementAddress(ScriptingObjectPtr array, int32_t index, size_t elementSize)
{
    return static_cast<FakeArray*>(array)->bytes.data() + static_cast<size_t>(index) * elementSize;
}

void FakeScriptBridge::ArraySetReference(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr object)
{
    *static_cast<ScriptingObjectPtr*>(ArrayElementAddress(array, index, sizeof(void*))) = object;
}

void FakeScriptBridge::AddCacheEntry(ScriptFieldCommandCache* cache, int16_t kind, ScriptFieldCommandList&& commands)
{
    reinterpret_cast<FakeCache*>(cache)->entries.emplace_back(kind, std::move(commands));
}

void FakeScriptBridge::BuildScriptFieldCommands(ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                                                ScriptFieldCommandList& list, bool& depthMessageLogged)
{
    AppendFakeClassCommands(*this, klass, routines, list, false, 0, depthMessageLogged);
}

bool IsCoreListClass(FakeScriptBridge& bridge, ScriptingClassPtr klass)
{
    return klass != nullptr && std::strcmp(bridge.ClassGetName(klass), "List`1") == 0 &&
           bridge.ClassIsInCoreLibrary(klass);
}

ScriptingFieldPtr GetListItemsField(FakeScriptBridge& bridge, ScriptingClassPtr klass)
{
    if (!IsCoreListClass(bridge, klass))
        return nullptr;
    std::vector<ScriptingFieldPtr> fields;
    bridge.ClassGetDeclaredFields(klass, fields);
    return fields.size() >= 2 ? fields[1] : nullptr;
}

bool IsSerializableUserClass(FakeScriptBridge& bridge, ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t attributes = bridge.ClassGetTypeAttributes(klass);
    return (attributes & 0x2000) != 0 && (attributes & (0x80 | 0x20)) == 0 && !bridge.ClassIsGenericParameter(klass) &&
           !bridge.ClassIsInCoreLibrary(klass) && bridge.ClassIsInScriptAssembly(klass);
}

namespace
{
std::string UnsupportedEnumMessage(FakeScriptBridge& bridge, const ScriptFieldData& field, ScriptingClassPtr klass)
{
    return FormatToString("Unsupported enum type '%s' used for field '%s' in class '%s'",
                          bridge.EnumGetUnderlyingTypeName(klass).c_str(), bridge.FieldGetName(field.field),
                          bridge.ClassGetName(bridge.FieldGetParent(field.field)));
}

// The kind of a field or element of this code and class (a boolean or char also adds its meta flag);
// refused enums are reported. False for classes that are nested, references or nothing the backends
// know.
bool SelectKind(FakeScriptBridge& bridge, const ScriptFieldData& field, int32_t code, ScriptingClassPtr klass,
                ScriptFieldKind& kind, uint32_t& metaFlags, bool& refused)
{
    refused = false;
    if (ScalarScriptFieldKind(code, kind, metaFlags))
        return true;
    const struct
    {
        EngineManagedClass which;
        ScriptFieldKind kind;
    } kEngine[] = {
        {EngineManagedClass::kVector3, kScriptFieldVector3},
        {EngineManagedClass::kVector2, kScriptFieldVector2},
        {EngineManagedClass::kVector4, kScriptFieldVector4},
        {EngineManagedClass::kRect, kScriptFieldRect},
        {EngineManagedClass::kQuaternion, kScriptFieldQuaternion},
        {EngineManagedClass::kMatrix4x4, kScriptFieldMatrix4x4},
        {EngineManagedClass::kBounds, kScriptFieldBounds},
        {EngineManagedClass::kColor, kScriptFieldColor},
        {EngineManagedClass::kColor32, kScriptFieldColor32},
        {EngineManagedClass::kLayerMask, kScriptFieldLayerMask},
        {EngineManagedClass::kAnimationCurve, kScriptFieldAnimationCurve},
        {EngineManagedClass::kGradient, kScriptFieldGradient},
        {EngineManagedClass::kRectOffset, kScriptFieldRectOffset},
    };
    if (klass == nullptr)
        return false;
    for (const auto& entry : kEngine)
    {
        if (bridge.GetEngineManagedClass(entry.which) == klass)
        {
            kind = entry.kind;
            return true;
        }
    }
    IIMGUI* imgui = ImmediateGuiModuleInstance();
    if (imgui != nullptr && imgui->GetGUIStyleClass() == klass)
    {
        kind = kScriptFieldGUIStyle;
        return true;
    }
    if (bridge.ClassIsEnum(klass))
    {
        const int32_t underlying = bridge.EnumGetUnderlyingTypeCode(klass);
        uint32_t ignored = 0;
        if (underlying != kManagedTypeI8 && underlying != kManagedTypeU8 && underlying != kManagedTypeString &&
            ScalarScriptFieldKind(underlying, kind, ignored))
            return true;
        ReportMessage(UnsupportedEnumMessage(bridge, field, klass).c_str(), 0, "", 165, kLogError, 0);
        refused = true;
        return false;
    }
    if (code == kManagedTypeClass &&
        bridge.ClassIsSubclassOf(klass, bridge.GetEngineManagedClass(EngineManagedClass::kObject)))
    {
        kind = kScriptFieldReference;
        return true;
    }
    return false;
}

bool IsEndOfClassChain(FakeScriptBridge& bridge, ScriptingClassPtr klass)
{
    return klass == nullptr || klass == bridge.GetEngineManagedClass(EngineManagedClass::kPravixBehaviour) ||
           klass == bridge.GetEngineManagedClass(EngineManagedClass::kScriptableObject) ||
           klass == bridge.GetEngineManagedClass(EngineManagedClass::kObject) ||
           (bridge.ClassIsInCoreLibrary(klass) && std::strcmp(bridge.ClassGetName(klass), "Dictionary`2") == 0);
}

void AppendCallback(FakeScriptBridge& bridge, ScriptingClassPtr klass, const char* methodName,
                    const ScriptFieldRoutineTable& routines, ScriptFieldCommandList& list, bool beforeSerialize)
{
    ScriptingMethodPtr method = bridge.FindSerializationCallback(klass, methodName);
    if (method == nullptr || routines.callback == nullptr)
        return;
    ScriptFieldCommand command;
    command.executor = routines.callback;
    command.method = method;
    command.isBeforeSerialize = beforeSerialize;
    command.isAfterDeserialize = !beforeSerialize;
    list.push_back(command);
}

void AppendFieldCommands(FakeScriptBridge& bridge, const ScriptFieldData& field,
                         const ScriptFieldRoutineTable& routines, ScriptFieldCommandList& list, int depth,
                         bool& depthMessageLogged)
{
    ScriptFieldCommand command;
    command.field = field;
    const int32_t code = field.isArrayOrList ? field.elementTypeCode : field.typeCode;
    ScriptingClassPtr klass = field.isArrayOrList ? field.elementClass : field.fieldClass;
    ScriptFieldKind kind = kScriptFieldKindCount;
    bool refused = false;
    if (SelectKind(bridge, field, code, klass, kind, command.field.metaFlags, refused))
    {
        command.executor = field.isArrayOrList ? routines.array[kind] : routines.field[kind];
        if (kind == kScriptFieldGUIStyle)
            command.method = bridge.ClassFindMethod(klass, "InternalOnAfterDeserialize");
        if (command.executor != nullptr)
            list.push_back(command);
        return;
    }
    if (refused || (code != kManagedTypeValueType && code != kManagedTypeClass) ||
        !IsSerializableUserClass(bridge, klass))
        return;
    ScriptFieldCommandList nested(kMemDynamicArray);
    AppendFakeClassCommands(bridge, klass, routines, nested, false, depth + 1, depthMessageLogged);
    command.executor = field.isArrayOrList ? routines.arrayOfClass : routines.nestedClass;
    command.nestedCount = static_cast<uint32_t>(nested.size());
    list.push_back(command);
    for (const ScriptFieldCommand& inner : nested)
        list.push_back(inner);
}
} // namespace

void AppendFakeClassCommands(FakeScriptBridge& bridge, ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                             ScriptFieldCommandList& list, bool asBaseClass, int depth, bool& depthMessageLogged)
{
    if (!asBaseClass)
        AppendCallback(bridge, klass, "OnBeforeSerialize", routines, list, true);
    ScriptingClassPtr parent = bridge.ClassGetParent(klass);
    if (!IsEndOfClassChain(bridge, parent))
        AppendFakeClassCommands(bridge, parent, routines, list, true, depth, depthMessageLogged);
    std::vector<ScriptingFieldPtr> fields;
    bridge.ClassGetDeclaredFields(klass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldData context;
        if (bridge.SelectSerializedField(context, field, klass, depth, depthMessageLogged))
            AppendFieldCommands(bridge, context, routines, list, depth, depthMessageLogged);
    }
    if (!asBaseClass)
        AppendCallback(bridge, klass, "OnAfterDeserialize", routines, list, false);
}
