#include "Runtime/Serialize/Json/Managed/tests/FakeScriptBridge.h"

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

const ManagedCommandList& FakeScriptBridge::Commands(FakeClass* klass, JsonTransferKind kind)
{
    std::unique_ptr<FakeCache>& cache = m_Caches[klass];
    if (cache == nullptr)
    {
        cache = std::make_unique<FakeCache>();
        bool depthMessageLogged = false;
        for (CommandListBuilder builder : builders)
            builder(klass, reinterpret_cast<ManagedClassSerializationCache*>(cache.get()), depthMessageLogged);
    }
    static const ManagedCommandList s_Empty;
    const ManagedCommandList* list = cache->Find(kind);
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

bool FakeScriptBridge::SelectSerializedField(ManagedFieldContext& context, ScriptingFieldPtr field, ScriptingClassPtr,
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

void FakeScriptBridge::InvokeMethod(ScriptingMethodPtr method, const ManagedContainer& target)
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

ScriptingObjectPtr FakeScriptBridge::GetOrCreateFieldObject(const ManagedFieldContext& field,
                                                            const ManagedContainer& container)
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

bool FakeScriptBridge::GetArrayField(const ManagedFieldContext& field, const ManagedContainer& container,
                                     ScriptingObjectPtr& array, int32_t& length)
{
    array = *static_cast<ScriptingObjectPtr*>(container.FieldAddress(field.offset));
    length = ArrayLength(array);
    return true;
}

void FakeScriptBridge::StoreArrayField(const ManagedFieldContext& field, const ManagedContainer& container,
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

void FakeScriptBridge::AddCacheEntry(ManagedClassSerializationCache* cache, int16_t kind, ManagedCommandList&& commands)
{
    reinterpret_cast<FakeCache*>(cache)->entries.emplace_back(kind, std::move(commands));
}
