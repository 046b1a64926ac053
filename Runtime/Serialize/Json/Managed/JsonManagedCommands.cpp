#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Serialize/Json/Managed/ManagedFieldUtilities.h"

namespace
{
ManagedSerializationBridge& Bridge()
{
    return *GetManagedSerializationBridge();
}

// The commands of a nested object handed to a backend as one structure field.
struct JsonCommandGroup
{
    const ScriptFieldCommand* commands;
    size_t count;
    ScriptObjectCursor container;
    const char* typeName;

    static const char* GetTypeString() { return "Generic Pravix"; }
    const char* GetJsonTypeName() const { return typeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        RunJsonCommands(commands, count, container, &transfer);
    }
};

JsonWriteTransfer& Writer(void* transfer)
{
    return *static_cast<JsonWriteTransfer*>(transfer);
}

JsonReadTransfer& Reader(void* transfer)
{
    return *static_cast<JsonReadTransfer*>(transfer);
}

template <class T> T& FieldAt(const ScriptFieldCommand& command, const ScriptObjectCursor& container)
{
    return *static_cast<T*>(container.FieldAddress(command.field.offset));
}

template <class Backend> constexpr bool kReads = std::is_same_v<Backend, JsonReadTransfer>;

ScriptingObjectPtr ElementReference(ManagedSerializationBridge& bridge, ScriptingObjectPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, index, sizeof(void*)));
}

ScriptingObjectPtr NewConstructedObject(ManagedSerializationBridge& bridge, ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = bridge.NewObject(klass);
    ConstructManagedObject(bridge, object);
    return object;
}

// The object a read reference names, or null; the field's declared class decides whether it may
// hold it.
ScriptingObjectPtr ResolveReference(int32_t instanceID, ScriptingClassPtr fieldClass, const char* fieldName,
                                    const JsonReadTransfer& reader)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr object = instanceID != 0 ? bridge.WrapperForInstanceID(instanceID, reader.GetFlags()) : nullptr;
    if (object == nullptr || bridge.ObjectIsInstanceOf(object, fieldClass))
        return object;
    ErrorString(FormatToString("JSON reference to instance %d does not fit field '%s' of class '%s'; read as null.",
                               instanceID, fieldName, bridge.ClassGetName(fieldClass))
                    .c_str());
    return nullptr;
}

// Scalars and the engine value types whose managed layout is the native one: read and written in place.
template <class Backend, class T>
void TransferInPlace(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    static_cast<Backend*>(transfer)->Transfer(FieldAt<T>(command, container), command.field.name,
                                              command.field.metaFlags);
}

// Strings and engine objects are held by reference: a backend transfers each as a native value.
struct StringConversion
{
    using Value = std::string;
    static Value ToNative(ManagedSerializationBridge& bridge, ScriptingObjectPtr string)
    {
        return bridge.StringToUTF8(string);
    }
    static ScriptingObjectPtr ToManaged(ManagedSerializationBridge& bridge, ScriptingClassPtr, const char*,
                                        const Value& text, const JsonReadTransfer&)
    {
        return bridge.NewString(text.data(), text.size());
    }
};

struct ReferenceConversion
{
    using Value = PPtr<Object>;
    static Value ToNative(ManagedSerializationBridge& bridge, ScriptingObjectPtr object)
    {
        return Value(bridge.ObjectInstanceID(object));
    }
    static ScriptingObjectPtr ToManaged(ManagedSerializationBridge&, ScriptingClassPtr fieldClass,
                                        const char* fieldName, const Value& reference, const JsonReadTransfer& reader)
    {
        return ResolveReference(reference.GetInstanceID(), fieldClass, fieldName, reader);
    }
};

// A read starts from an empty value, and only a value that was read replaces the field.
template <class Backend, class Conversion>
void TransferConverted(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr& slot = FieldAt<ScriptingObjectPtr>(command, container);
    typename Conversion::Value value{};
    if constexpr (!kReads<Backend>)
        value = Conversion::ToNative(bridge, slot);
    Backend& backend = *static_cast<Backend*>(transfer);
    backend.Transfer(value, command.field.name, command.field.metaFlags);
    if constexpr (kReads<Backend>)
    {
        if (backend.DidReadLastProperty())
            slot = Conversion::ToManaged(bridge, command.field.fieldClass, command.field.name, value, backend);
    }
}

// The container of a nested object: inline for a value type, else the object in the field (created,
// constructed and stored when the field is null).
bool NestedContainer(const ScriptFieldCommand& command, const ScriptObjectCursor& container, ScriptObjectCursor& nested)
{
    if (command.field.typeCode == kManagedTypeValueType)
    {
        nested.base = static_cast<uint8_t*>(container.FieldAddress(command.field.offset));
        nested.isInline = true;
        return true;
    }
    nested.base = static_cast<uint8_t*>(Bridge().GetOrCreateFieldObject(command.field, container));
    nested.isInline = false;
    return nested.base != nullptr;
}

const char* ClassTypeName(ScriptingClassPtr klass)
{
    return klass != nullptr ? Bridge().ClassGetName(klass) : "Generic Pravix";
}

template <class Backend>
void TransferNested(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ScriptObjectCursor nested;
    if (!NestedContainer(command, container, nested))
        return;
    JsonCommandGroup group{&command + 1, command.nestedCount, nested, ClassTypeName(command.field.fieldClass)};
    static_cast<Backend*>(transfer)->Transfer(group, command.field.name, command.field.metaFlags);
}

// A wrapper whose native value was just filled refreshes its managed side (GUI styles); the method
// was resolved when the list was built.
void RefreshWrapper(const ScriptFieldCommand& command, ScriptingObjectPtr wrapper)
{
    if (command.method != nullptr)
        Bridge().InvokeMethod(command.method, ScriptObjectCursor{static_cast<uint8_t*>(wrapper), false});
}

// The kinds of array elements: the native copy a backend transfers, gathered from the managed
// elements and, after a read, put back into them.
template <class T> struct InPlaceElements
{
    using Native = dynamic_array<T>;
    static constexpr size_t kElementSize = sizeof(T);

    static Native Gather(ManagedSerializationBridge& bridge, ScriptingObjectPtr array, int32_t length)
    {
        Native elements(kMemTempAlloc);
        if (array != nullptr && length > 0)
        {
            const T* first = static_cast<const T*>(bridge.ArrayElementAddress(array, 0, sizeof(T)));
            elements.assign(first, first + length);
        }
        return elements;
    }
    static void Scatter(ManagedSerializationBridge& bridge, const ScriptFieldCommand&, ScriptingObjectPtr array,
                        const Native& elements, const JsonReadTransfer&)
    {
        if (!elements.empty())
            std::memcpy(bridge.ArrayElementAddress(array, 0, sizeof(T)), elements.data(), sizeof(T) * elements.size());
    }
};

template <class Conversion> struct ConvertedElements
{
    using Native = std::vector<typename Conversion::Value>;
    static constexpr size_t kElementSize = sizeof(void*);

    static Native Gather(ManagedSerializationBridge& bridge, ScriptingObjectPtr array, int32_t length)
    {
        Native values;
        for (int32_t i = 0; array != nullptr && i < length; i++)
            values.push_back(Conversion::ToNative(bridge, ElementReference(bridge, array, i)));
        return values;
    }
    static void Scatter(ManagedSerializationBridge& bridge, const ScriptFieldCommand& command, ScriptingObjectPtr array,
                        const Native& values, const JsonReadTransfer& reader)
    {
        for (size_t i = 0; i < values.size(); i++)
            bridge.ArraySetReference(
                array, int32_t(i),
                Conversion::ToManaged(bridge, command.field.elementClass, command.field.name, values[i], reader));
    }
};

// Curves, gradients, rectangle offsets and GUI styles live in native values behind managed wrappers.
template <class T> struct WrappedElements
{
    using Native = std::vector<T>;
    static constexpr size_t kElementSize = sizeof(void*);

    static Native Gather(ManagedSerializationBridge& bridge, ScriptingObjectPtr array, int32_t length)
    {
        Native values(array != nullptr ? static_cast<size_t>(length) : 0);
        for (size_t i = 0; i < values.size(); i++)
        {
            if (ScriptingObjectPtr wrapper = ElementReference(bridge, array, int32_t(i)))
                values[i] = *static_cast<T*>(bridge.WrapperNativeValue(wrapper));
        }
        return values;
    }
    static void Scatter(ManagedSerializationBridge& bridge, const ScriptFieldCommand& command, ScriptingObjectPtr array,
                        const Native& values, const JsonReadTransfer&)
    {
        for (size_t i = 0; i < values.size(); i++)
        {
            ScriptingObjectPtr wrapper = ElementReference(bridge, array, int32_t(i));
            if (wrapper == nullptr)
            {
                wrapper = NewConstructedObject(bridge, command.field.elementClass);
                bridge.ArraySetReference(array, int32_t(i), wrapper);
            }
            *static_cast<T*>(bridge.WrapperNativeValue(wrapper)) = values[i];
            RefreshWrapper(command, wrapper);
        }
    }
};

// Both backends transfer a native copy of the current elements (a null array writes as an empty
// one), so a key that is missing or of the wrong kind leaves the managed array as it was; what a read
// brings goes back into the array, a new one only when the length changes.
template <class Backend, class Elements>
void TransferArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    typename Elements::Native elements = Elements::Gather(bridge, array, length);
    Backend& backend = *static_cast<Backend*>(transfer);
    backend.Transfer(elements, command.field.name, command.field.metaFlags);
    if constexpr (kReads<Backend>)
    {
        if (!backend.DidReadLastProperty())
            return;
        const int32_t count = static_cast<int32_t>(elements.size());
        if (array == nullptr || count != length)
            array = bridge.NewArray(command.field.elementClass, Elements::kElementSize, count);
        if (array == nullptr)
            return;
        Elements::Scatter(bridge, command, array, elements, backend);
        bridge.StoreArrayField(command.field, container, array, count);
    }
}

// The container of element i of an object array: inline for value types, else the element object,
// created, constructed and stored into the array when it is null.
ScriptObjectCursor ElementContainer(const ScriptFieldCommand& command, ScriptingObjectPtr array, int32_t index)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingClassPtr elementClass = command.field.elementClass;
    if (command.field.elementTypeCode == kManagedTypeValueType)
        return ScriptObjectCursor{
            static_cast<uint8_t*>(bridge.ArrayElementAddress(array, index, bridge.ClassGetValueSize(elementClass))),
            true};
    ScriptingObjectPtr element = ElementReference(bridge, array, index);
    if (element == nullptr)
    {
        element = NewConstructedObject(bridge, elementClass);
        bridge.ArraySetReference(array, index, element);
    }
    return ScriptObjectCursor{static_cast<uint8_t*>(element), false};
}

size_t ObjectArrayElementSize(const ScriptFieldCommand& command)
{
    return command.field.elementTypeCode == kManagedTypeValueType
               ? Bridge().ClassGetValueSize(command.field.elementClass)
               : sizeof(void*);
}

void WriteObjectArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    const char* typeName = bridge.ClassGetName(command.field.elementClass);
    std::vector<JsonCommandGroup> elements;
    for (int32_t i = 0; array != nullptr && i < length; i++)
        elements.push_back(
            JsonCommandGroup{&command + 1, command.nestedCount, ElementContainer(command, array, i), typeName});
    Writer(transfer).Transfer(elements, command.field.name, command.field.metaFlags);
}

// Resizes the managed array to the node's element count (all elements new when it changes) and reads
// each element with the element class's commands.
struct JsonObjectArrayRead
{
    const ScriptFieldCommand& command;
    const ScriptObjectCursor& container;
    ScriptingObjectPtr array;
    int32_t length;

    static const char* GetTypeString() { return "Array"; }
    const char* GetJsonTypeName() const { return "Array"; }
    void Transfer(JsonReadTransfer& reader)
    {
        ManagedSerializationBridge& bridge = Bridge();
        const JsonReadTransfer::Value* node = reader.GetCurrentNode();
        if (!node->IsNull() && !node->IsArray())
        {
            JsonReadTransfer::ReportUnexpectedNode();
            return;
        }
        const int32_t count = node->IsArray() ? static_cast<int32_t>(node->Size()) : 0;
        if (array == nullptr || count != length)
        {
            array = bridge.NewArray(command.field.elementClass, ObjectArrayElementSize(command), count);
            if (array == nullptr)
                return;
            bridge.StoreArrayField(command.field, container, array, count);
        }
        const char* typeName = ClassTypeName(command.field.elementClass);
        for (int32_t i = 0; i < count; i++)
        {
            JsonCommandGroup group{&command + 1, command.nestedCount, ElementContainer(command, array, i), typeName};
            reader.ReadElementWithTypeName(group, (*node)[static_cast<rapidjson::SizeType>(i)], typeName);
        }
    }
};

void ReadObjectArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!Bridge().GetArrayField(command.field, container, array, length))
        return;
    JsonObjectArrayRead read{command, container, array, length};
    Reader(transfer).Transfer(read, command.field.name, command.field.metaFlags);
}

// The managed wrapper in a field; a null field gets a new constructed instance of its class.
ScriptingObjectPtr FieldWrapper(const ScriptFieldCommand& command, const ScriptObjectCursor& container)
{
    ScriptingObjectPtr& slot = FieldAt<ScriptingObjectPtr>(command, container);
    if (slot == nullptr)
        slot = NewConstructedObject(Bridge(), command.field.fieldClass);
    return slot;
}

// A wrapped value is written from and read into a native copy.
template <class T>
void WriteWrapped(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ScriptingObjectPtr wrapper = FieldWrapper(command, container);
    if (wrapper == nullptr)
        return;
    T value = *static_cast<T*>(Bridge().WrapperNativeValue(wrapper));
    Writer(transfer).Transfer(value, command.field.name, command.field.metaFlags);
}

template <class T>
void ReadWrapped(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    JsonReadTransfer& reader = Reader(transfer);
    T value;
    reader.Transfer(value, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    ScriptingObjectPtr wrapper = FieldWrapper(command, container);
    if (wrapper == nullptr)
        return;
    *static_cast<T*>(Bridge().WrapperNativeValue(wrapper)) = value;
    RefreshWrapper(command, wrapper);
}

void RunWriteCallback(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void*)
{
    if (!command.isAfterDeserialize)
        Bridge().InvokeMethod(command.method, container);
}

void RunReadCallback(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void*)
{
    if (!command.isBeforeSerialize)
        Bridge().InvokeMethod(command.method, container);
}

template <class Elements> ScriptFieldRoutine ArrayRoutine(bool writing)
{
    return writing ? &TransferArray<JsonWriteTransfer, Elements> : &TransferArray<JsonReadTransfer, Elements>;
}

template <class T> void AddInPlaceRoutines(ScriptFieldRoutineTable& routines, ScriptFieldKind which, bool writing)
{
    routines.field[which] = writing ? &TransferInPlace<JsonWriteTransfer, T> : &TransferInPlace<JsonReadTransfer, T>;
    routines.array[which] = ArrayRoutine<InPlaceElements<T>>(writing);
}

template <class T> void AddWrappedRoutines(ScriptFieldRoutineTable& routines, ScriptFieldKind which, bool writing)
{
    routines.field[which] = writing ? &WriteWrapped<T> : &ReadWrapped<T>;
    routines.array[which] = ArrayRoutine<WrappedElements<T>>(writing);
}

template <class Conversion>
void AddConvertedRoutines(ScriptFieldRoutineTable& routines, ScriptFieldKind which, bool writing)
{
    routines.field[which] =
        writing ? &TransferConverted<JsonWriteTransfer, Conversion> : &TransferConverted<JsonReadTransfer, Conversion>;
    routines.array[which] = ArrayRoutine<ConvertedElements<Conversion>>(writing);
}

// The JSON backend's routine for every kind of field.
ScriptFieldRoutineTable MakeJsonRoutines(JsonTransferKind kind)
{
    const bool writing = kind == kJsonWriteTransferKind;
    ScriptFieldRoutineTable routines;
    AddInPlaceRoutines<int8_t>(routines, kScriptFieldSInt8, writing);
    AddInPlaceRoutines<uint8_t>(routines, kScriptFieldUInt8, writing);
    AddInPlaceRoutines<int16_t>(routines, kScriptFieldSInt16, writing);
    AddInPlaceRoutines<uint16_t>(routines, kScriptFieldUInt16, writing);
    AddInPlaceRoutines<int32_t>(routines, kScriptFieldInt32, writing);
    AddInPlaceRoutines<uint32_t>(routines, kScriptFieldUInt32, writing);
    AddInPlaceRoutines<int64_t>(routines, kScriptFieldSInt64, writing);
    AddInPlaceRoutines<uint64_t>(routines, kScriptFieldUInt64, writing);
    AddInPlaceRoutines<float>(routines, kScriptFieldFloat, writing);
    AddInPlaceRoutines<double>(routines, kScriptFieldDouble, writing);
    AddInPlaceRoutines<Vector3f>(routines, kScriptFieldVector3, writing);
    AddInPlaceRoutines<Vector2f>(routines, kScriptFieldVector2, writing);
    AddInPlaceRoutines<Vector4f>(routines, kScriptFieldVector4, writing);
    AddInPlaceRoutines<Rectf>(routines, kScriptFieldRect, writing);
    AddInPlaceRoutines<Quaternionf>(routines, kScriptFieldQuaternion, writing);
    AddInPlaceRoutines<Matrix4x4f>(routines, kScriptFieldMatrix4x4, writing);
    AddInPlaceRoutines<AABB>(routines, kScriptFieldBounds, writing);
    AddInPlaceRoutines<ColorRGBAf>(routines, kScriptFieldColor, writing);
    AddInPlaceRoutines<ColorRGBA32>(routines, kScriptFieldColor32, writing);
    AddInPlaceRoutines<BitField>(routines, kScriptFieldLayerMask, writing);
    AddWrappedRoutines<AnimationCurve>(routines, kScriptFieldAnimationCurve, writing);
    AddWrappedRoutines<Gradient>(routines, kScriptFieldGradient, writing);
    AddWrappedRoutines<RectOffset>(routines, kScriptFieldRectOffset, writing);
    AddWrappedRoutines<GUIStyle>(routines, kScriptFieldGUIStyle, writing);
    AddConvertedRoutines<StringConversion>(routines, kScriptFieldString, writing);
    AddConvertedRoutines<ReferenceConversion>(routines, kScriptFieldReference, writing);
    routines.nestedClass = writing ? &TransferNested<JsonWriteTransfer> : &TransferNested<JsonReadTransfer>;
    routines.arrayOfClass = writing ? &WriteObjectArray : &ReadObjectArray;
    routines.callback = writing ? &RunWriteCallback : &RunReadCallback;
    return routines;
}

void BuildCommandList(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged,
                      JsonTransferKind kind)
{
    ManagedSerializationBridge* bridge = GetManagedSerializationBridge();
    if (bridge == nullptr)
        return;
    static const ScriptFieldRoutineTable kWriteRoutines = MakeJsonRoutines(kJsonWriteTransferKind);
    static const ScriptFieldRoutineTable kReadRoutines = MakeJsonRoutines(kJsonReadTransferKind);
    ScriptFieldCommandList list(kMemDynamicArray);
    bridge->BuildScriptFieldCommands(klass, kind == kJsonWriteTransferKind ? kWriteRoutines : kReadRoutines, list,
                                     depthMessageLogged);
    bridge->AddCacheEntry(cache, kind, std::move(list));
}

void InitializeJsonModule()
{
    GetManagedSerializationBridge()->RegisterCommandListBuilder(&BuildJsonReadCommandList);
    GetManagedSerializationBridge()->RegisterCommandListBuilder(&BuildJsonWriteCommandList);
}

void SecondStageJsonModule() {}

void CleanupJsonModule()
{
    GetManagedSerializationBridge()->UnregisterCommandListBuilder(&BuildJsonReadCommandList);
    GetManagedSerializationBridge()->UnregisterCommandListBuilder(&BuildJsonWriteCommandList);
}
} // namespace

void RunJsonCommands(const ScriptFieldCommand* commands, size_t count, const ScriptObjectCursor& container,
                     void* transfer)
{
    for (size_t i = 0; i < count; i += 1 + commands[i].nestedCount)
        commands[i].executor(commands[i], container, transfer);
}

void BuildJsonWriteCommandList(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged)
{
    BuildCommandList(klass, cache, depthMessageLogged, kJsonWriteTransferKind);
}

void BuildJsonReadCommandList(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged)
{
    BuildCommandList(klass, cache, depthMessageLogged, kJsonReadTransferKind);
}

void RegisterJsonModuleCallbacks(ManagedSerializationBridge& bridge)
{
    bridge.RegisterModuleCallback(0, &InitializeJsonModule);
    bridge.RegisterModuleCallback(1, &SecondStageJsonModule);
    bridge.RegisterModuleCallback(2, &CleanupJsonModule);
}
