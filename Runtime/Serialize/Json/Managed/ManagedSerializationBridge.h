#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the JSON module needs of the scripting bridge to build and run the command lists that
// serialize script objects. The bridge sits above serialization and registers itself at start-up;
// tests register a fake of a script class.

using ScriptingClassPtr = const void*;
using ScriptingFieldPtr = const void*;
using ScriptingMethodPtr = const void*;
using ScriptingObjectPtr = void*;

// Element type codes of managed types.
enum ManagedTypeCode : int32_t
{
    kManagedTypeBoolean = 2,
    kManagedTypeChar = 3,
    kManagedTypeI1 = 4,
    kManagedTypeU1 = 5,
    kManagedTypeI2 = 6,
    kManagedTypeU2 = 7,
    kManagedTypeI4 = 8,
    kManagedTypeU4 = 9,
    kManagedTypeI8 = 10,
    kManagedTypeU8 = 11,
    kManagedTypeR4 = 12,
    kManagedTypeR8 = 13,
    kManagedTypeString = 14,
    kManagedTypeValueType = 17,
    kManagedTypeClass = 18,
    kManagedTypeSZArray = 29,
};

// Transfer kinds of the class caches that the JSON module contributes.
enum JsonTransferKind : int16_t
{
    kJsonWriteTransferKind = 8,
    kJsonReadTransferKind = 9,
};

// Managed objects start with a 16-byte header; field offsets count it.
inline constexpr int32_t kManagedObjectHeaderSize = 16;

// A field the bridge's filter accepted, with what the commands need to know of it. For an array or
// list field the element's class and code describe the element.
struct ScriptFieldData
{
    ScriptingFieldPtr field = nullptr;
    const char* name = "";
    ScriptingClassPtr fieldClass = nullptr;
    int32_t typeCode = 0;
    int32_t offset = 0;
    uint32_t metaFlags = 0;
    bool isArrayOrList = false;
    ScriptingClassPtr elementClass = nullptr;
    int32_t elementTypeCode = 0;
};

// Where a command's field lives: in a managed object (at object + offset) or inline, as a value stored
// inside other storage (at storage + offset - 16).
struct ScriptObjectCursor
{
    uint8_t* base = nullptr;
    bool isInline = false;

    void* FieldAddress(int32_t offset) const { return base + offset - (isInline ? kManagedObjectHeaderSize : 0); }
    ScriptingObjectPtr Object() const { return isInline ? nullptr : base; }
};

struct ScriptFieldCommand;
using ScriptFieldRoutine = void (*)(const ScriptFieldCommand& command, const ScriptObjectCursor& container,
                                    void* transfer);

struct ScriptFieldCommand
{
    ScriptFieldRoutine executor = nullptr;
    ScriptFieldData field;
    // Nested classes and arrays of them: the commands that follow and belong to their expansion.
    uint32_t nestedCount = 0;
    ScriptingMethodPtr method = nullptr;
    bool isBeforeSerialize = false;
    bool isAfterDeserialize = false;
};

using ScriptFieldCommandList = dynamic_array<ScriptFieldCommand>;

// The kinds of value a script-field command moves. The scripting bridge's walk over a class's fields
// sorts every field into one of them; a backend only says which routine serves each kind.
enum ScriptFieldKind : uint8_t
{
    kScriptFieldSInt8,
    kScriptFieldUInt8, // also Boolean
    kScriptFieldSInt16,
    kScriptFieldUInt16, // also Char
    kScriptFieldInt32,
    kScriptFieldUInt32,
    kScriptFieldSInt64,
    kScriptFieldUInt64,
    kScriptFieldFloat,
    kScriptFieldDouble,
    kScriptFieldString,
    kScriptFieldVector3,
    kScriptFieldVector2,
    kScriptFieldVector4,
    kScriptFieldRect,
    kScriptFieldQuaternion,
    kScriptFieldMatrix4x4,
    kScriptFieldBounds,
    kScriptFieldColor,
    kScriptFieldColor32,
    kScriptFieldLayerMask,
    kScriptFieldAnimationCurve,
    kScriptFieldGradient,
    kScriptFieldRectOffset,
    kScriptFieldGUIStyle,
    kScriptFieldReference,
    kScriptFieldKindCount
};

// Only these kinds can hold engine object references.
inline bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind)
{
    return kind == kScriptFieldGUIStyle || kind == kScriptFieldReference;
}

// Stored meta flags a scalar field carries: a byte that is a boolean, a 16-bit value that is a char.
constexpr uint32_t kScriptFieldBooleanMetaFlag = 0x100;
constexpr uint32_t kScriptFieldCharMetaFlag = 0x2000000;

// The kind of a field of the scalar or string type code (a boolean or char also adds its meta flag);
// false for any other code.
bool ScalarScriptFieldKind(int32_t typeCode, ScriptFieldKind& kind, uint32_t& metaFlags);

// One backend's routines: for a single field and for an array or list of each kind, for a nested
// class or struct (its commands follow it), for an array of them, and for a serialization callback.
// A null routine leaves that kind out of the backend's lists.
struct ScriptFieldRoutineTable
{
    ScriptFieldRoutine field[kScriptFieldKindCount] = {};
    ScriptFieldRoutine array[kScriptFieldKindCount] = {};
    ScriptFieldRoutine nestedClass = nullptr;
    ScriptFieldRoutine arrayOfClass = nullptr;
    ScriptFieldRoutine callback = nullptr;
    // Lists of reference-holding fields only, for the remapping of references.
    bool referencesOnly = false;
};
class ScriptFieldCommandCache;
using CommandListBuilder = void (*)(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged);
using ModuleCallback = void (*)();

class ManagedSerializationBridge
{
public:
    virtual ~ManagedSerializationBridge() = default;

    virtual const char* ClassGetName(ScriptingClassPtr klass) = 0;
    // The size of a value type's fields, as its array elements hold them.
    virtual size_t ClassGetValueSize(ScriptingClassPtr klass) = 0;
    // Appends the class's commands for a backend, walking its serialized fields as every backend's
    // lists are walked; the depth-limit warning is given once, tracked by the flag.
    virtual void BuildScriptFieldCommands(ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                                          ScriptFieldCommandList& list, bool& depthMessageLogged) = 0;

    // Objects. Managed exceptions are logged by the bridge, never passed on.
    virtual void InvokeMethod(ScriptingMethodPtr method, const ScriptObjectCursor& target) = 0;
    virtual ScriptingObjectPtr NewObject(ScriptingClassPtr klass) = 0;
    // Runs the parameterless constructor; answers the exception it threw, or null.
    virtual ScriptingObjectPtr RunConstructor(ScriptingObjectPtr object) = 0;
    virtual void LogManagedException(ScriptingObjectPtr exception) = 0;
    // The object in a class-typed field; a null field gets a new constructed instance, stored.
    virtual ScriptingObjectPtr GetOrCreateFieldObject(const ScriptFieldData& field,
                                                      const ScriptObjectCursor& container) = 0;
    virtual std::string StringToUTF8(ScriptingObjectPtr string) = 0;
    virtual ScriptingObjectPtr NewString(const char* text, size_t length) = 0;
    virtual int32_t ObjectInstanceID(ScriptingObjectPtr object) = 0;
    virtual ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID, uint32_t transferFlags) = 0;
    virtual bool ObjectIsInstanceOf(ScriptingObjectPtr object, ScriptingClassPtr klass) = 0;
    // The native value behind a managed AnimationCurve, Gradient, RectOffset or GUI style wrapper.
    virtual void* WrapperNativeValue(ScriptingObjectPtr wrapper) = 0;

    // Array and list fields: the array (a list's item array) and its length (a list's count); false
    // when the containing object is missing. A null array answers true with a null array.
    virtual bool GetArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container,
                               ScriptingObjectPtr& array, int32_t& length) = 0;
    virtual void StoreArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container,
                                 ScriptingObjectPtr array, int32_t length) = 0;
    virtual ScriptingObjectPtr NewArray(ScriptingClassPtr elementClass, size_t elementSize, int32_t length) = 0;
    virtual int32_t ArrayLength(ScriptingObjectPtr array) = 0;
    virtual void* ArrayElementAddress(ScriptingObjectPtr array, int32_t index, size_t elementSize) = 0;
    virtual void ArraySetReference(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr object) = 0;

    // Class caches and the module callback registry.
    virtual void AddCacheEntry(ScriptFieldCommandCache* cache, int16_t kind, ScriptFieldCommandList&& commands) = 0;
    virtual void RegisterCommandListBuilder(CommandListBuilder builder) = 0;
    virtual void UnregisterCommandListBuilder(CommandListBuilder builder) = 0;
    // list 0: initialise, 1: second stage, 2: clean-up.
    virtual void RegisterModuleCallback(int list, ModuleCallback callback) = 0;
};

// Null unregisters. The bridge must outlive its registration.
inline void SetManagedSerializationBridge(ManagedSerializationBridge* bridge)
{
    ModuleServiceSlot<ManagedSerializationBridge>::Set(bridge);
}
inline ManagedSerializationBridge* GetManagedSerializationBridge()
{
    return ModuleServiceSlot<ManagedSerializationBridge>::Get();
}
