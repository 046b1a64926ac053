#pragma once
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Serialize/Json/JsonValueTypes.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// A script runtime in miniature: classes are tables of fields, objects are byte blocks with the
// 16-byte header (its second word names the class), strings and arrays are records the fake owns.
struct FakeClass;

// The managed classes the engine knows by identity.
enum class EngineManagedClass
{
    kNone,
    kVector2,
    kVector3,
    kVector4,
    kRect,
    kQuaternion,
    kMatrix4x4,
    kBounds,
    kColor,
    kColor32,
    kLayerMask,
    kAnimationCurve,
    kGradient,
    kRectOffset,
    kPravixBehaviour,
    kScriptableObject,
    kObject,
};

struct FakeField
{
    std::string name;
    int32_t typeCode = 0;
    FakeClass* klass = nullptr;
    int32_t offset = 0;
    bool isArray = false;
    int32_t elementCode = 0;
    FakeClass* elementClass = nullptr;
    FakeClass* parent = nullptr;
};

struct FakeClass
{
    explicit FakeClass(const char* className = "") : name(className) {}

    std::string name;
    FakeClass* parent = nullptr;
    std::vector<FakeField> fields;
    uint32_t attributes = 0x2000;
    bool inCoreLibrary = false;
    bool inScriptAssembly = true;
    bool isEnum = false;
    int32_t enumCode = 0;
    std::string enumTypeName;
    size_t instanceSize = 64;
    bool hasCallbacks = false;
    // Declares the parameterless "InternalOnAfterDeserialize" (GUI styles).
    bool hasStyleRefresh = false;
    bool constructorThrows = false;
    // The constructor writes this int at offset 16 + 0, when set.
    int32_t constructorValue = 0;

    FakeField& Add(const char* fieldName, int32_t code, int32_t offset, FakeClass* fieldClass = nullptr)
    {
        FakeField field;
        field.name = fieldName;
        field.typeCode = code;
        field.klass = fieldClass;
        field.offset = offset;
        field.parent = this;
        fields.push_back(field);
        return fields.back();
    }
    FakeField& AddArray(const char* fieldName, int32_t elementCode, int32_t offset, FakeClass* elementClass = nullptr)
    {
        FakeField& field = Add(fieldName, kManagedTypeSZArray, offset);
        field.isArray = true;
        field.elementCode = elementCode;
        field.elementClass = elementClass;
        return field;
    }
};

struct FakeArray
{
    FakeClass* elementClass;
    size_t elementSize;
    int32_t length;
    std::vector<uint8_t> bytes;
};

struct FakeCache
{
    std::vector<std::pair<int16_t, ScriptFieldCommandList>> entries;
    const ScriptFieldCommandList* Find(int16_t kind) const
    {
        for (const auto& entry : entries)
            if (entry.first == kind)
                return &entry.second;
        return nullptr;
    }
};

class FakeScriptBridge : public ManagedSerializationBridge
{
public:
    FakeScriptBridge();
    ~FakeScriptBridge() override;

    // Objects of the fake.
    uint8_t* NewInstance(FakeClass* klass);
    ScriptingObjectPtr String(const char* text) { return NewString(text, std::strlen(text)); }
    FakeArray* Array(FakeClass* elementClass, size_t elementSize, int32_t length)
    {
        return static_cast<FakeArray*>(NewArray(elementClass, elementSize, length));
    }
    // A managed engine object bound to a native instance id (0: unbound).
    uint8_t* EngineObject(FakeClass* klass, int32_t instanceID);
    static FakeClass* ClassOf(const void* object);
    template <class T> static T& At(void* object, int32_t offset)
    {
        return *reinterpret_cast<T*>(static_cast<uint8_t*>(object) + offset);
    }

    // Runs the cached list of the kind over the object.
    const ScriptFieldCommandList& Commands(FakeClass* klass, JsonTransferKind kind);

    FakeClass vector3{"Vector3"};
    FakeClass color{"Color"};
    FakeClass objectClass{"Object"};
    FakeClass behaviour{"PravixBehaviour"};
    FakeClass texture{"Texture2D"};
    FakeClass material{"Material"};
    FakeClass curveClass{"AnimationCurve"};
    FakeClass gradientClass{"Gradient"};
    FakeClass rectOffsetClass{"RectOffset"};
    // Reported by the immediate-mode GUI module only when a test installs one.
    FakeClass guiStyleClass{"GUIStyle"};
    FakeClass intClass{"Int32"};
    FakeClass stringClass{"String"};

    std::vector<std::string> calls;
    std::vector<ScriptingObjectPtr> loggedExceptions;
    std::set<CommandListBuilder> builders;
    std::vector<ModuleCallback> moduleCallbacks[3];
    int depthMessages = 0;

    const char* ClassGetName(ScriptingClassPtr klass) override { return Fake(klass)->name.c_str(); }
    ScriptingClassPtr ClassGetParent(ScriptingClassPtr klass) { return Fake(klass)->parent; }
    bool ClassIsInCoreLibrary(ScriptingClassPtr klass) { return Fake(klass)->inCoreLibrary; }
    bool ClassIsInScriptAssembly(ScriptingClassPtr klass) { return Fake(klass)->inScriptAssembly; }
    uint32_t ClassGetTypeAttributes(ScriptingClassPtr klass) { return Fake(klass)->attributes; }
    bool ClassIsGenericParameter(ScriptingClassPtr) { return false; }
    bool ClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base);
    bool ClassIsEnum(ScriptingClassPtr klass) { return Fake(klass)->isEnum; }
    int32_t EnumGetUnderlyingTypeCode(ScriptingClassPtr klass) { return Fake(klass)->enumCode; }
    std::string EnumGetUnderlyingTypeName(ScriptingClassPtr klass) { return Fake(klass)->enumTypeName; }
    size_t ClassGetValueSize(ScriptingClassPtr klass) override { return Fake(klass)->instanceSize; }
    ScriptingClassPtr GetEngineManagedClass(EngineManagedClass which);
    void ClassGetDeclaredFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields);
    const char* FieldGetName(ScriptingFieldPtr field) { return static_cast<const FakeField*>(field)->name.c_str(); }
    ScriptingClassPtr FieldGetParent(ScriptingFieldPtr field) { return static_cast<const FakeField*>(field)->parent; }
    bool SelectSerializedField(ScriptFieldData& context, ScriptingFieldPtr field, ScriptingClassPtr klass, int depth,
                               bool& depthMessageLogged);
    ScriptingMethodPtr FindSerializationCallback(ScriptingClassPtr klass, const char* methodName);
    ScriptingMethodPtr ClassFindMethod(ScriptingClassPtr klass, const char* methodName);
    void BuildScriptFieldCommands(ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                                  ScriptFieldCommandList& list, bool& depthMessageLogged) override;
    void InvokeMethod(ScriptingMethodPtr method, const ScriptObjectCursor& target) override;
    ScriptingObjectPtr NewObject(ScriptingClassPtr klass) override
    {
        return NewInstance(const_cast<FakeClass*>(Fake(klass)));
    }
    // Wrappers keep a pointer to their native value at offset 16.
    void* WrapperNativeValue(ScriptingObjectPtr wrapper) override { return At<void*>(wrapper, 16); }
    ScriptingObjectPtr RunConstructor(ScriptingObjectPtr object) override;
    void LogManagedException(ScriptingObjectPtr exception) override { loggedExceptions.push_back(exception); }
    ScriptingObjectPtr GetOrCreateFieldObject(const ScriptFieldData& field,
                                              const ScriptObjectCursor& container) override;
    std::string StringToUTF8(ScriptingObjectPtr string) override
    {
        return string != nullptr ? *static_cast<std::string*>(string) : std::string();
    }
    ScriptingObjectPtr NewString(const char* text, size_t length) override;
    int32_t ObjectInstanceID(ScriptingObjectPtr object) override
    {
        return object != nullptr ? At<int32_t>(object, 16) : 0;
    }
    ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID, uint32_t transferFlags) override;
    bool ObjectIsInstanceOf(ScriptingObjectPtr object, ScriptingClassPtr klass) override
    {
        return ClassIsSubclassOf(ClassOf(object), klass);
    }
    bool GetArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container, ScriptingObjectPtr& array,
                       int32_t& length) override;
    void StoreArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container, ScriptingObjectPtr array,
                         int32_t length) override;
    ScriptingObjectPtr NewArray(ScriptingClassPtr elementClass, size_t elementSize, int32_t length) override;
    int32_t ArrayLength(ScriptingObjectPtr array) override
    {
        return array != nullptr ? static_cast<FakeArray*>(array)->length : 0;
    }
    void* ArrayElementAddress(ScriptingObjectPtr array, int32_t index, size_t elementSize) override;
    void ArraySetReference(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr object) override;
    void AddCacheEntry(ScriptFieldCommandCache* cache, int16_t kind, ScriptFieldCommandList&& commands) override;
    void RegisterCommandListBuilder(CommandListBuilder builder) override { builders.insert(builder); }
    void UnregisterCommandListBuilder(CommandListBuilder builder) override { builders.erase(builder); }
    void RegisterModuleCallback(int list, ModuleCallback callback) override
    {
        moduleCallbacks[list].push_back(callback);
    }

private:
    static const FakeClass* Fake(ScriptingClassPtr klass) { return static_cast<const FakeClass*>(klass); }

    std::deque<std::vector<uint8_t>> m_Objects;
    std::deque<std::string> m_Strings;
    std::deque<FakeArray> m_Arrays;
    std::deque<AnimationCurve> m_Curves;
    std::deque<Gradient> m_Gradients;
    std::deque<RectOffset> m_RectOffsets;
    std::deque<GUIStyle> m_GUIStyles;
    std::map<int32_t, uint8_t*> m_Wrappers;
    std::map<FakeClass*, std::unique_ptr<FakeCache>> m_Caches;
    const char m_BeforeSerialize = 0;
    const char m_AfterDeserialize = 0;
    const char m_StyleRefresh = 0;
};

// The fake's walk over a class, as the scripting bridge walks a managed class.
void AppendFakeClassCommands(FakeScriptBridge& bridge, ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                             ScriptFieldCommandList& list, bool asBaseClass, int depth, bool& depthMessageLogged);
bool IsCoreListClass(FakeScriptBridge& bridge, ScriptingClassPtr klass);
ScriptingFieldPtr GetListItemsField(FakeScriptBridge& bridge, ScriptingClassPtr klass);
inline bool IsPublicFieldAccess(uint32_t fieldAttributes)
{
    return (fieldAttributes & 0xF) == 6;
}
bool IsSerializableUserClass(FakeScriptBridge& bridge, ScriptingClassPtr klass);
