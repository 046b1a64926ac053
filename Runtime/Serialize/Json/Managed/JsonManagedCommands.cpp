#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"

#include <cstring>
#include <string>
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

// Scalars and the engine value types whose managed layout is the native one: read and written in place.
template <class T>
void WriteInPlace(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    Writer(transfer).Transfer(FieldAt<T>(command, container), command.field.name, command.field.metaFlags);
}

template <class T>
void ReadInPlace(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    Reader(transfer).Transfer(FieldAt<T>(command, container), command.field.name, command.field.metaFlags);
}

void WriteString(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    std::string text = Bridge().StringToUTF8(FieldAt<ScriptingObjectPtr>(command, container));
    Writer(transfer).Transfer(text, command.field.name, command.field.metaFlags);
}

void ReadString(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    JsonReadTransfer& reader = Reader(transfer);
    std::string text;
    reader.Transfer(text, command.field.name, command.field.metaFlags);
    if (reader.DidReadLastProperty())
        FieldAt<ScriptingObjectPtr>(command, container) = Bridge().NewString(text.data(), text.size());
}

void WriteReference(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    PPtr<Object> reference(Bridge().ObjectInstanceID(FieldAt<ScriptingObjectPtr>(command, container)));
    Writer(transfer).Transfer(reference, command.field.name, command.field.metaFlags);
}

void ReadReference(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    JsonReadTransfer& reader = Reader(transfer);
    PPtr<Object> reference;
    reader.Transfer(reference, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr object = nullptr;
    if (reference.GetInstanceID() != 0)
        object = bridge.WrapperForInstanceID(reference.GetInstanceID(), reader.GetFlags());
    // The data names the object; the field's declared class decides whether it may hold it.
    if (object != nullptr && !bridge.ObjectIsInstanceOf(object, command.field.fieldClass))
    {
        ErrorString(FormatToString("JSON reference to instance %d does not fit field '%s' of class '%s'; read as null.",
                                   reference.GetInstanceID(), command.field.name,
                                   bridge.ClassGetName(command.field.fieldClass))
                        .c_str());
        object = nullptr;
    }
    FieldAt<ScriptingObjectPtr>(command, container) = object;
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

template <class Backend>
void TransferNested(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ScriptObjectCursor nested;
    if (!NestedContainer(command, container, nested))
        return;
    const char* typeName =
        command.field.fieldClass != nullptr ? Bridge().ClassGetName(command.field.fieldClass) : "Generic Pravix";
    JsonCommandGroup group{&command + 1, command.nestedCount, nested, typeName};
    static_cast<Backend*>(transfer)->Transfer(group, command.field.name, command.field.metaFlags);
}

template <class T>
void WriteArrayInPlace(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    // A view of the managed elements; a null array writes as an empty one.
    dynamic_array<T> view(kMemTempAlloc);
    if (array != nullptr && length > 0)
        view.assign_external(static_cast<T*>(bridge.ArrayElementAddress(array, 0, sizeof(T))),
                             static_cast<size_t>(length), static_cast<size_t>(length));
    Writer(transfer).Transfer(view, command.field.name, command.field.metaFlags);
}

// Elements are read into a native copy of the current ones, so a key that is missing or of the wrong
// kind leaves the managed array as it was; a new array replaces it only when the length changes.
template <class T>
void ReadArrayInPlace(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    JsonReadTransfer& reader = Reader(transfer);
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    dynamic_array<T> elements(kMemTempAlloc);
    if (array != nullptr && length > 0)
    {
        const T* first = static_cast<const T*>(bridge.ArrayElementAddress(array, 0, sizeof(T)));
        elements.assign(first, first + length);
    }
    reader.Transfer(elements, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    const int32_t count = static_cast<int32_t>(elements.size());
    if (array == nullptr || count != length)
        array = bridge.NewArray(command.field.elementClass, sizeof(T), count);
    if (array == nullptr)
        return;
    if (count > 0)
        std::memcpy(bridge.ArrayElementAddress(array, 0, sizeof(T)), elements.data(),
                    sizeof(T) * static_cast<size_t>(count));
    bridge.StoreArrayField(command.field, container, array, count);
}

void WriteStringArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<std::string> texts;
    for (int32_t i = 0; array != nullptr && i < length; i++)
        texts.push_back(bridge.StringToUTF8(
            *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, i, sizeof(void*)))));
    Writer(transfer).Transfer(texts, command.field.name, command.field.metaFlags);
}

void ReadStringArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    JsonReadTransfer& reader = Reader(transfer);
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<std::string> texts;
    for (int32_t i = 0; array != nullptr && i < length; i++)
        texts.push_back(bridge.StringToUTF8(
            *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, i, sizeof(void*)))));
    reader.Transfer(texts, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    const int32_t count = static_cast<int32_t>(texts.size());
    if (array == nullptr || count != length)
        array = bridge.NewArray(command.field.elementClass, sizeof(void*), count);
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < count; i++)
        bridge.ArraySetReference(array, i, bridge.NewString(texts[i].data(), texts[i].size()));
    bridge.StoreArrayField(command.field, container, array, count);
}

void WriteReferenceArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<PPtr<Object>> references;
    for (int32_t i = 0; array != nullptr && i < length; i++)
        references.emplace_back(bridge.ObjectInstanceID(
            *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, i, sizeof(void*)))));
    Writer(transfer).Transfer(references, command.field.name, command.field.metaFlags);
}

void ReadReferenceArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    JsonReadTransfer& reader = Reader(transfer);
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<PPtr<Object>> references;
    for (int32_t i = 0; array != nullptr && i < length; i++)
        references.emplace_back(bridge.ObjectInstanceID(
            *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, i, sizeof(void*)))));
    reader.Transfer(references, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    const int32_t count = static_cast<int32_t>(references.size());
    if (array == nullptr || count != length)
        array = bridge.NewArray(command.field.elementClass, sizeof(void*), count);
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < count; i++)
    {
        const int32_t instanceID = references[static_cast<size_t>(i)].GetInstanceID();
        ScriptingObjectPtr object =
            instanceID != 0 ? bridge.WrapperForInstanceID(instanceID, reader.GetFlags()) : nullptr;
        if (object != nullptr && !bridge.ObjectIsInstanceOf(object, command.field.elementClass))
        {
            ErrorString(
                FormatToString("JSON reference to instance %d does not fit field '%s' of class '%s'; read as null.",
                               instanceID, command.field.name, bridge.ClassGetName(command.field.elementClass))
                    .c_str());
            object = nullptr;
        }
        bridge.ArraySetReference(array, i, object);
    }
    bridge.StoreArrayField(command.field, container, array, count);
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
    ScriptingObjectPtr element =
        *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, index, sizeof(void*)));
    if (element == nullptr)
    {
        element = bridge.NewObject(elementClass);
        ConstructManagedObject(bridge, element);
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
        const char* typeName =
            command.field.elementClass != nullptr ? bridge.ClassGetName(command.field.elementClass) : "Generic Pravix";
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
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr& slot = FieldAt<ScriptingObjectPtr>(command, container);
    if (slot == nullptr)
    {
        slot = bridge.NewObject(command.field.fieldClass);
        ConstructManagedObject(bridge, slot);
    }
    return slot;
}

ScriptingObjectPtr ArrayWrapper(ManagedSerializationBridge& bridge, ScriptingObjectPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(array, index, sizeof(void*)));
}

// A wrapper whose native value was just filled refreshes its managed side (GUI styles); the method
// was resolved when the list was built.
void RefreshWrapper(const ScriptFieldCommand& command, ScriptingObjectPtr wrapper)
{
    if (command.method != nullptr)
        Bridge().InvokeMethod(command.method, ScriptObjectCursor{static_cast<uint8_t*>(wrapper), false});
}

// Curves, gradients, rectangle offsets and GUI styles live in native values behind managed wrappers:
// they are written from and read into a native copy.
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

template <class T>
void WriteWrappedArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<T> values(array != nullptr ? static_cast<size_t>(length) : 0);
    for (size_t i = 0; i < values.size(); i++)
    {
        if (ScriptingObjectPtr wrapper = ArrayWrapper(bridge, array, static_cast<int32_t>(i)))
            values[i] = *static_cast<T*>(bridge.WrapperNativeValue(wrapper));
    }
    Writer(transfer).Transfer(values, command.field.name, command.field.metaFlags);
}

template <class T>
void ReadWrappedArray(const ScriptFieldCommand& command, const ScriptObjectCursor& container, void* transfer)
{
    ManagedSerializationBridge& bridge = Bridge();
    JsonReadTransfer& reader = Reader(transfer);
    ScriptingObjectPtr array = nullptr;
    int32_t length = 0;
    if (!bridge.GetArrayField(command.field, container, array, length))
        return;
    std::vector<T> values(array != nullptr ? static_cast<size_t>(length) : 0);
    for (size_t i = 0; i < values.size(); i++)
    {
        if (ScriptingObjectPtr wrapper = ArrayWrapper(bridge, array, static_cast<int32_t>(i)))
            values[i] = *static_cast<T*>(bridge.WrapperNativeValue(wrapper));
    }
    reader.Transfer(values, command.field.name, command.field.metaFlags);
    if (!reader.DidReadLastProperty())
        return;
    const int32_t count = static_cast<int32_t>(values.size());
    if (array == nullptr || count != length)
        array = bridge.NewArray(command.field.elementClass, sizeof(void*), count);
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < count; i++)
    {
        ScriptingObjectPtr wrapper = ArrayWrapper(bridge, array, i);
        if (wrapper == nullptr)
        {
            wrapper = bridge.NewObject(command.field.elementClass);
            ConstructManagedObject(bridge, wrapper);
            bridge.ArraySetReference(array, i, wrapper);
        }
        *static_cast<T*>(bridge.WrapperNativeValue(wrapper)) = values[static_cast<size_t>(i)];
        RefreshWrapper(command, wrapper);
    }
    bridge.StoreArrayField(command.field, container, array, count);
}

template <class T> ScriptFieldRoutine WrappedExecutor(JsonTransferKind kind, bool array)
{
    if (array)
        return kind == kJsonWriteTransferKind ? &WriteWrappedArray<T> : &ReadWrappedArray<T>;
    return kind == kJsonWriteTransferKind ? &WriteWrapped<T> : &ReadWrapped<T>;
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

template <class T> ScriptFieldRoutine InPlaceExecutor(JsonTransferKind kind, bool array)
{
    if (array)
        return kind == kJsonWriteTransferKind ? &WriteArrayInPlace<T> : &ReadArrayInPlace<T>;
    return kind == kJsonWriteTransferKind ? &WriteInPlace<T> : &ReadInPlace<T>;
}

// The JSON backend's routine for every kind of field.
ScriptFieldRoutineTable MakeJsonRoutines(JsonTransferKind kind)
{
    ScriptFieldRoutineTable routines;
    const auto both = [&routines, kind](ScriptFieldKind which, ScriptFieldRoutine (*make)(JsonTransferKind, bool))
    {
        routines.field[which] = make(kind, false);
        routines.array[which] = make(kind, true);
    };
    both(kScriptFieldSInt8, &InPlaceExecutor<int8_t>);
    both(kScriptFieldUInt8, &InPlaceExecutor<uint8_t>);
    both(kScriptFieldSInt16, &InPlaceExecutor<int16_t>);
    both(kScriptFieldUInt16, &InPlaceExecutor<uint16_t>);
    both(kScriptFieldInt32, &InPlaceExecutor<int32_t>);
    both(kScriptFieldUInt32, &InPlaceExecutor<uint32_t>);
    both(kScriptFieldSInt64, &InPlaceExecutor<int64_t>);
    both(kScriptFieldUInt64, &InPlaceExecutor<uint64_t>);
    both(kScriptFieldFloat, &InPlaceExecutor<float>);
    both(kScriptFieldDouble, &InPlaceExecutor<double>);
    both(kScriptFieldVector3, &InPlaceExecutor<Vector3f>);
    both(kScriptFieldVector2, &InPlaceExecutor<Vector2f>);
    both(kScriptFieldVector4, &InPlaceExecutor<Vector4f>);
    both(kScriptFieldRect, &InPlaceExecutor<Rectf>);
    both(kScriptFieldQuaternion, &InPlaceExecutor<Quaternionf>);
    both(kScriptFieldMatrix4x4, &InPlaceExecutor<Matrix4x4f>);
    both(kScriptFieldBounds, &InPlaceExecutor<AABB>);
    both(kScriptFieldColor, &InPlaceExecutor<ColorRGBAf>);
    both(kScriptFieldColor32, &InPlaceExecutor<ColorRGBA32>);
    both(kScriptFieldLayerMask, &InPlaceExecutor<BitField>);
    both(kScriptFieldAnimationCurve, &WrappedExecutor<AnimationCurve>);
    both(kScriptFieldGradient, &WrappedExecutor<Gradient>);
    both(kScriptFieldRectOffset, &WrappedExecutor<RectOffset>);
    both(kScriptFieldGUIStyle, &WrappedExecutor<GUIStyle>);
    const bool writing = kind == kJsonWriteTransferKind;
    routines.field[kScriptFieldString] = writing ? &WriteString : &ReadString;
    routines.array[kScriptFieldString] = writing ? &WriteStringArray : &ReadStringArray;
    routines.field[kScriptFieldReference] = writing ? &WriteReference : &ReadReference;
    routines.array[kScriptFieldReference] = writing ? &WriteReferenceArray : &ReadReferenceArray;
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
