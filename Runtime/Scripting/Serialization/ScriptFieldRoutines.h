#pragma once
#include <emmintrin.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/Serialization/ScriptFieldAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldValues.h"
#include "Runtime/Transfer/PPtrTransfer.h"

// The routines of the binary backends (write, read, byte-swapped read, converting read, type tree,
// reference remapping), one template over the backend: every backend moves the same values in the
// same order through its own Transfer, so the stored schema is the same everywhere. Reading reuses
// what fits: an array whose length equals the stored count, the managed objects already in fields
// and arrays.
namespace scriptfieldroutines
{
template <class TransferFunction> inline constexpr bool kIsWrite = std::is_same_v<TransferFunction, WriteTransfer>;
template <class TransferFunction>
inline constexpr bool kIsTypeTree = std::is_same_v<TransferFunction, TypeTreeTransfer>;
template <class TransferFunction> inline constexpr bool kIsRemap = std::is_same_v<TransferFunction, PPtrRemapVisitor>;
template <class TransferFunction>
inline constexpr bool kIsSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
template <class TransferFunction>
inline constexpr bool kIsStreamRead =
    std::is_same_v<TransferFunction, ReadTransfer> || std::is_same_v<TransferFunction, ReadSwappedTransfer>;

void RunCommands(const ScriptFieldCommand* commands, size_t count, const ScriptObjectCursor& cursor, void* transfer);

template <class TransferFunction> TransferFunction& As(void* transfer)
{
    return *static_cast<TransferFunction*>(transfer);
}

// A converting read that found nothing of that name leaves the value as it was.
template <class TransferFunction> bool DidRead(TransferFunction& transfer)
{
    if constexpr (kIsSafeRead<TransferFunction>)
        return transfer.DidCloseField();
    else
        return true;
}

template <class T> constexpr bool kAlignsAfter = kIsSerializeBasic<T> && sizeof(T) < 4;

// The plain read stores elements as they lie in memory: an array of these is read straight into the
// managed array, with no temporary and no per-element call (bools are excepted: only 0 and 1 are bools).
template <class TransferFunction, class T>
inline constexpr bool kReadsInOneCopy = std::is_same_v<TransferFunction, ReadTransfer> &&
                                        ((kIsSerializeBasic<T> && !std::is_same_v<T, bool>) || kIsPlainArrayElement<T>);

// The stored count of the plain read, 0 once it cannot be right (as the backend's own arrays count).
inline int32_t ReadStoredCount(BlockCacheReader& cache, size_t elementSize)
{
    int32_t count = 0;
    cache.ReadValue(count);
    return cache.CheckStoredCount(count, elementSize, cache.GetPosition()) ? count : 0;
}

const char* ElementTypeName(const ScriptFieldCommand& command);
std::string ReferenceTypeName(ManagedClassHandle klass);

// Primitives, enums and the engine structs, read and written in the field's memory.
template <class TransferFunction, class T>
void ValueField(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    t.Transfer(ScriptFieldAt<T>(command, cursor), command.field.name, command.field.metaFlags);
    if constexpr (kAlignsAfter<T>)
        t.Align();
}

template <class T> void DescribeValueArray(TypeTreeTransfer& t, const ScriptFieldCommand& command)
{
    t.OpenField(command.field.name, "vector", nullptr, command.field.metaFlags);
    t.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
    T element{};
    t.Transfer(element, "data");
    t.CloseArrayField();
    // Byte arrays align inside their container as well.
    if constexpr (kIsSerializeBasic<T> && sizeof(T) == 1 && std::is_unsigned_v<T>)
        t.Align();
    t.CloseField();
    if constexpr (kAlignsAfter<T>)
        t.Align();
}

// Arrays of values: written from a view of the managed elements, read into a native temporary and
// copied in one block.
template <class TransferFunction, class T>
void ValueArray(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    if constexpr (kIsTypeTree<TransferFunction>)
    {
        DescribeValueArray<T>(t, command);
    }
    else
    {
        ManagedObjectPtr array = nullptr;
        int32_t length = -1;
        ScriptArrayAccessor::Get(command.field, cursor, array, length);
        dynamic_array<T> values(kMemTempAlloc);
        if constexpr (kIsWrite<TransferFunction>)
        {
            if (array != nullptr && length > 0)
                values.assign_external(static_cast<T*>(ManagedArrayElementAddress(array, 0, sizeof(T))),
                                       static_cast<size_t>(length), static_cast<size_t>(length));
            t.Transfer(values, command.field.name, command.field.metaFlags);
            if constexpr (kAlignsAfter<T>)
                t.Align();
        }
        else if constexpr (kReadsInOneCopy<TransferFunction, T>)
        {
            if (cursor.base == nullptr)
                return;
            BlockCacheReader& cache = t.GetCachedReader();
            const int32_t count = ReadStoredCount(cache, MinimumStoredElementSize<T>());
            const size_t bytes = sizeof(T) * static_cast<size_t>(count);
            // An array (or a list's items) of the stored length is filled where it is, and stays.
            const bool reused = array != nullptr && count == length;
            if (!reused)
                array = NewManagedArray(ScriptElementClass(command), sizeof(T), count);
            if (array == nullptr)
                cache.Skip(bytes);
            else if (count != 0)
                cache.Read(ManagedArrayElementAddress(array, 0, sizeof(T)), bytes);
            if constexpr (kAlignsAfter<T>)
                t.Align();
            if (array != nullptr && !reused)
                ScriptArrayAccessor::Set(command.field, cursor, array, count);
        }
        else if constexpr (!kIsRemap<TransferFunction>)
        {
            if (cursor.base == nullptr)
                return;
            t.Transfer(values, command.field.name, command.field.metaFlags);
            if constexpr (kAlignsAfter<T>)
                t.Align();
            const int32_t count = static_cast<int32_t>(values.size());
            if (array == nullptr || count != length)
                array = NewManagedArray(ScriptElementClass(command), sizeof(T), count);
            if (array == nullptr)
                return;
            if (count != 0)
                std::memcpy(ManagedArrayElementAddress(array, 0, sizeof(T)), values.data(),
                            sizeof(T) * static_cast<size_t>(count));
            ScriptArrayAccessor::Set(command.field, cursor, array, count);
        }
    }
}

// Whether the managed string is exactly the text, which is plain ASCII; false for any other text.
inline bool HoldsASCIIText(ManagedObjectPtr string, const uint8_t* text, int32_t count)
{
    if (string == nullptr || ManagedStringLength(string) != count)
        return false;
    const char16_t* units = ManagedStringChars(string);
    int32_t i = 0;
    // Eight at a time: the bytes widened to units must equal the string's, and none may be above 0x7F.
    for (; i + 8 <= count; i += 8)
    {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
        const __m128i widened = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
        const __m128i same = _mm_cmpeq_epi16(widened, _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)));
        if (_mm_movemask_epi8(same) != 0xFFFF || _mm_movemask_epi8(bytes) != 0)
            return false;
    }
    for (; i < count; i++)
    {
        if (text[i] >= 0x80 || units[i] != char16_t(text[i]))
            return false;
    }
    return true;
}

template <class TransferFunction>
void StringField(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    EngineString text;
    if constexpr (kIsWrite<TransferFunction> || kIsTypeTree<TransferFunction>)
    {
        if (cursor.base != nullptr)
            text = ManagedStringToUTF8(ScriptFieldAt<ManagedObjectPtr>(command, cursor));
        t.Transfer(text, command.field.name, command.field.metaFlags);
    }
    else if constexpr (std::is_same_v<TransferFunction, ReadTransfer>)
    {
        // Text that lies whole in the reader's block becomes the managed string from there.
        BlockCacheReader& cache = t.GetCachedReader();
        const int32_t count = ReadStoredCount(cache, 1);
        ManagedObjectPtr& field = ScriptFieldAt<ManagedObjectPtr>(command, cursor);
        // Strings never change: one that already holds the text stays.
        if (cache.m_BlockEnd - cache.m_ReadPosition >= count)
        {
            if (!HoldsASCIIText(field, cache.m_ReadPosition, count))
                field = ManagedStringNewLength(reinterpret_cast<const char*>(cache.m_ReadPosition),
                                               static_cast<size_t>(count));
            cache.Skip(static_cast<size_t>(count));
        }
        else
        {
            text.resize(static_cast<size_t>(count));
            if (text.size() == static_cast<size_t>(count))
                cache.Read(text.data(), text.size());
            else
                cache.Skip(static_cast<size_t>(count));
            if (!HoldsASCIIText(field, reinterpret_cast<const uint8_t*>(text.data()),
                                static_cast<int32_t>(text.size())))
                field = ManagedStringNewLength(text.c_str(), text.size());
        }
        t.Align();
    }
    else if constexpr (!kIsRemap<TransferFunction>)
    {
        t.Transfer(text, command.field.name, command.field.metaFlags);
        if (DidRead(t))
            ScriptFieldAt<ManagedObjectPtr>(command, cursor) = ManagedStringNewLength(text.c_str(), text.size());
    }
}

template <class TransferFunction>
void StringArray(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    ManagedObjectPtr array = nullptr;
    int32_t length = -1;
    ScriptArrayAccessor::Get(command.field, cursor, array, length);
    std::vector<EngineString> texts;
    if constexpr (kIsWrite<TransferFunction> || kIsTypeTree<TransferFunction>)
    {
        for (int32_t i = 0; array != nullptr && i < length; i++)
            texts.push_back(ManagedStringToUTF8(ManagedArrayGetReference(array, i)));
        t.Transfer(texts, command.field.name, command.field.metaFlags);
    }
    else if constexpr (!kIsRemap<TransferFunction>)
    {
        if (cursor.base == nullptr)
            return;
        t.Transfer(texts, command.field.name, command.field.metaFlags);
        if (!DidRead(t))
            return;
        const int32_t count = static_cast<int32_t>(texts.size());
        if (array == nullptr || count != length)
            array = NewManagedArray(ScriptElementClass(command), sizeof(void*), count);
        if (array == nullptr)
            return;
        for (int32_t i = 0; i < count; i++)
        {
            const EngineString& text = texts[static_cast<size_t>(i)];
            ManagedArraySetReference(array, i, ManagedStringNewLength(text.c_str(), text.size()));
        }
        ScriptArrayAccessor::Set(command.field, cursor, array, count);
    }
}

template <class Value> using NativeOf = std::remove_reference_t<decltype(std::declval<Value&>().value)>;

// Copies a native value into a managed wrapper, creating the wrapper when there is none.
template <class Value>
ManagedObjectPtr StoreIntoWrapper(ManagedObjectPtr wrapper, ManagedClassHandle klass, const Value& value)
{
    if (wrapper == nullptr)
        wrapper = NewConstructedManagedObject(klass);
    if (NativeOf<Value>* native = ScriptObjectNativeValue<NativeOf<Value>>(wrapper))
        *native = value.value;
    return wrapper;
}

// Curves, gradients, offsets and styles: moved through a native copy of the wrapped value. Written
// nulls are the default value; a read fills the wrapper in the field, or a new one.
template <class TransferFunction, class Value>
void WrappedField(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    Value value;
    ManagedObjectPtr wrapper = cursor.base != nullptr ? ScriptFieldAt<ManagedObjectPtr>(command, cursor) : nullptr;
    if constexpr (kIsWrite<TransferFunction> || kIsRemap<TransferFunction>)
    {
        if (const NativeOf<Value>* native = ScriptObjectNativeValue<NativeOf<Value>>(wrapper))
            value.value = *native;
    }
    t.Transfer(value, command.field.name, command.field.metaFlags);
    if constexpr (!kIsWrite<TransferFunction> && !kIsTypeTree<TransferFunction>)
    {
        if (cursor.base == nullptr || !DidRead(t))
            return;
        wrapper = StoreIntoWrapper(wrapper, ScriptFieldClass(command), value);
        ScriptFieldAt<ManagedObjectPtr>(command, cursor) = wrapper;
        if constexpr (!kIsRemap<TransferFunction>)
            InvokeScriptFieldMethod(command.method, wrapper);
    }
}

template <class TransferFunction, class Value>
void WrappedArray(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    ManagedObjectPtr array = nullptr;
    int32_t length = -1;
    ScriptArrayAccessor::Get(command.field, cursor, array, length);
    std::vector<Value> values;
    if constexpr (kIsWrite<TransferFunction> || kIsRemap<TransferFunction>)
    {
        values.resize(array != nullptr ? static_cast<size_t>(length) : 0);
        for (size_t i = 0; i < values.size(); i++)
        {
            ManagedObjectPtr element = ManagedArrayGetReference(array, static_cast<int32_t>(i));
            if (const NativeOf<Value>* native = ScriptObjectNativeValue<NativeOf<Value>>(element))
                values[i].value = *native;
        }
    }
    t.Transfer(values, command.field.name, command.field.metaFlags);
    if constexpr (!kIsWrite<TransferFunction> && !kIsTypeTree<TransferFunction>)
    {
        if (cursor.base == nullptr || !DidRead(t))
            return;
        const int32_t count = static_cast<int32_t>(values.size());
        if (array == nullptr || count != length)
            array = NewManagedArray(ScriptElementClass(command), sizeof(void*), count);
        if (array == nullptr)
            return;
        for (int32_t i = 0; i < count; i++)
        {
            ManagedObjectPtr element = StoreIntoWrapper(ManagedArrayGetReference(array, i), ScriptElementClass(command),
                                                        values[static_cast<size_t>(i)]);
            ManagedArraySetReference(array, i, element);
        }
        if constexpr (!kIsRemap<TransferFunction>)
        {
            for (int32_t i = 0; i < count; i++)
                InvokeScriptFieldMethod(command.method, ManagedArrayGetReference(array, i));
        }
        ScriptArrayAccessor::Set(command.field, cursor, array, count);
    }
}

// One stored reference, in arrays.
struct StoredReference
{
    static constexpr size_t kMinimumStoredSize = 12;
    int32_t instanceID = 0;
    static const char* GetTypeString() { return "PPtr<$>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

template <class TransferFunction>
void ReferenceField(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    int32_t instanceID = 0;
    if (cursor.base != nullptr && (kIsWrite<TransferFunction> || kIsRemap<TransferFunction>))
        instanceID = ManagedObjectInstanceID(ScriptFieldAt<ManagedObjectPtr>(command, cursor));
    if constexpr (kIsTypeTree<TransferFunction>)
    {
        const std::string typeName = ReferenceTypeName(ScriptFieldClass(command));
        t.OpenField(command.field.name, typeName.c_str(), nullptr, command.field.metaFlags);
        TransferPPtrFields(t, instanceID);
        t.CloseField();
        return;
    }
    else if constexpr (kIsWrite<TransferFunction>)
    {
        TransferPPtrFields(t, instanceID);
        return;
    }
    else if constexpr (kIsRemap<TransferFunction>)
    {
        if (cursor.base == nullptr)
            return;
        t.VisitReference(instanceID, command.field.metaFlags);
    }
    else if constexpr (kIsSafeRead<TransferFunction>)
    {
        StoredReference stored;
        t.Transfer(stored, command.field.name, command.field.metaFlags);
        if (!t.DidCloseField())
            return;
        instanceID = stored.instanceID;
    }
    else
    {
        TransferPPtrFields(t, instanceID);
    }
    ScriptFieldAt<ManagedObjectPtr>(command, cursor) =
        ScriptReferenceForField(instanceID, ScriptFieldClass(command), command.field.name, t.GetFlags());
}

template <class TransferFunction>
void ReferenceArray(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    if constexpr (kIsTypeTree<TransferFunction>)
    {
        const std::string typeName = ReferenceTypeName(ScriptElementClass(command));
        int32_t instanceID = 0;
        t.OpenField(command.field.name, "vector", nullptr, command.field.metaFlags);
        t.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        t.OpenField("data", typeName.c_str(), nullptr, kNoMetaFlags);
        TransferPPtrFields(t, instanceID);
        t.CloseField();
        t.CloseArrayField();
        t.CloseField();
    }
    else
    {
        ManagedObjectPtr array = nullptr;
        int32_t length = -1;
        ScriptArrayAccessor::Get(command.field, cursor, array, length);
        std::vector<StoredReference> references;
        if constexpr (kIsWrite<TransferFunction> || kIsRemap<TransferFunction>)
        {
            for (int32_t i = 0; array != nullptr && i < length; i++)
                references.push_back(StoredReference{ManagedObjectInstanceID(ManagedArrayGetReference(array, i))});
        }
        if constexpr (kIsWrite<TransferFunction>)
        {
            t.Transfer(references, command.field.name, command.field.metaFlags);
            return;
        }
        else if constexpr (kIsRemap<TransferFunction>)
        {
            for (StoredReference& reference : references)
                t.VisitReference(reference.instanceID, command.field.metaFlags);
            if (!t.IsWritingBack())
                return;
        }
        else
        {
            t.Transfer(references, command.field.name, command.field.metaFlags);
            if (!DidRead(t))
                return;
        }
        if (cursor.base == nullptr)
            return;
        const int32_t count = static_cast<int32_t>(references.size());
        if (array == nullptr || count != length)
            array = NewManagedArray(ScriptElementClass(command), sizeof(void*), count);
        if (array == nullptr)
            return;
        for (int32_t i = 0; i < count; i++)
            ManagedArraySetReference(array, i,
                                     ScriptReferenceForField(references[static_cast<size_t>(i)].instanceID,
                                                             ScriptElementClass(command), command.field.name,
                                                             t.GetFlags()));
        ScriptArrayAccessor::Set(command.field, cursor, array, count);
    }
}

template <class TransferFunction>
void NestedClass(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    const ScriptObjectCursor nested = NestedScriptCursor(command, cursor);
    if constexpr (kIsTypeTree<TransferFunction>)
    {
        t.OpenField(command.field.name, ElementTypeName(command), nullptr, command.field.metaFlags);
        RunCommands(&command + 1, command.nestedCount, nested, transfer);
        t.CloseField();
    }
    else if constexpr (kIsSafeRead<TransferFunction>)
    {
        SafeReadTransfer::ConversionFunction conversion = nullptr;
        if (t.OpenField(command.field.name, ElementTypeName(command), conversion, true) == 0)
            return;
        RunCommands(&command + 1, command.nestedCount, nested, transfer);
        t.CloseField();
    }
    else
    {
        RunCommands(&command + 1, command.nestedCount, nested, transfer);
    }
}

// The array of a stored count: kept when its length matches, else a new one stored into the field.
inline ManagedObjectPtr ResizeScriptArrayOfClass(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor,
                                                 ManagedObjectPtr array, int32_t length, int32_t count)
{
    if (array != nullptr && count == length)
        return array;
    array = NewManagedArray(ScriptElementClass(command), ScriptArrayElementSize(command), count);
    if (array != nullptr)
        ScriptArrayAccessor::Set(command.field, cursor, array, count);
    return array;
}

template <class TransferFunction>
void ArrayOfClass(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    TransferFunction& t = As<TransferFunction>(transfer);
    const ScriptFieldCommand* nested = &command + 1;
    const size_t nestedCount = command.nestedCount;
    const char* elementName = ElementTypeName(command);
    if constexpr (kIsTypeTree<TransferFunction>)
    {
        t.OpenField(command.field.name, elementName, nullptr, command.field.metaFlags);
        t.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        t.OpenField("data", elementName, nullptr, kNoMetaFlags);
        RunCommands(nested, nestedCount, DetachedScriptElementCursor(command), transfer);
        t.CloseField();
        t.CloseArrayField();
        t.CloseField();
        return;
    }
    else
    {
        ManagedObjectPtr array = nullptr;
        int32_t length = -1;
        ScriptArrayAccessor::Get(command.field, cursor, array, length);
        if constexpr (kIsWrite<TransferFunction> || kIsRemap<TransferFunction>)
        {
            int32_t count = array != nullptr ? length : 0;
            if constexpr (kIsWrite<TransferFunction>)
                t.Transfer(count, "size");
            const bool pushFlags = kIsRemap<TransferFunction> && command.field.metaFlags != 0;
            if constexpr (kIsRemap<TransferFunction>)
            {
                if (pushFlags)
                    t.PushFieldFlags(command.field.metaFlags);
            }
            for (int32_t i = 0; i < count; i++)
                RunCommands(nested, nestedCount, ScriptArrayElementCursor(command, array, i), transfer);
            if constexpr (kIsRemap<TransferFunction>)
            {
                if (pushFlags)
                    t.PopFieldFlags();
            }
        }
        else if constexpr (kIsSafeRead<TransferFunction>)
        {
            SafeReadTransfer::ConversionFunction conversion = nullptr;
            if (cursor.base == nullptr || t.OpenField(command.field.name, elementName, conversion, true) == 0)
                return;
            int32_t count = 0;
            if (t.OpenArrayField("Array", "Array", count))
            {
                array = ResizeScriptArrayOfClass(command, cursor, array, length, count);
                for (int32_t i = 0; array != nullptr && i < count; i++)
                {
                    if (t.OpenField("data", elementName, conversion, true) == 0)
                        continue;
                    RunCommands(nested, nestedCount, ScriptArrayElementCursor(command, array, i), transfer);
                    t.CloseField();
                }
                t.CloseArrayField();
            }
            t.CloseField();
        }
        else
        {
            if (cursor.base == nullptr)
                return;
            int32_t count = 0;
            t.Transfer(count, "size");
            // Every element takes at least one stored byte: a count the data cannot hold is refused
            // before the array is made.
            BlockCacheReader& reader = t.GetCachedReader();
            if (!reader.CheckStoredCount(count, 1, reader.GetPosition()))
                count = 0;
            array = ResizeScriptArrayOfClass(command, cursor, array, length, count);
            for (int32_t i = 0; array != nullptr && i < count; i++)
                RunCommands(nested, nestedCount, ScriptArrayElementCursor(command, array, i), transfer);
        }
    }
}

// Each backend runs the callbacks a transfer in its direction calls for.
template <class TransferFunction>
void SerializationCallback(const ScriptFieldCommand& command, const ScriptObjectCursor& cursor, void* transfer)
{
    const bool beforeSerialize = command.isBeforeSerialize;
    if constexpr (kIsTypeTree<TransferFunction>)
        return;
    else if constexpr (kIsWrite<TransferFunction>)
    {
        if (beforeSerialize)
            InvokeScriptFieldMethod(command.method, cursor);
    }
    else if constexpr (kIsRemap<TransferFunction>)
    {
        if (beforeSerialize || As<TransferFunction>(transfer).IsWritingBack())
            InvokeScriptFieldMethod(command.method, cursor);
    }
    else
    {
        if (!beforeSerialize)
            InvokeScriptFieldMethod(command.method, cursor);
    }
}
} // namespace scriptfieldroutines
