#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Utilities/NumberParsing.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Serialize/Json/JsonValueTypes.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/TransferCommon.h"

// Fills native records from JSON text. Every field is looked up by its name (or a registered former
// name of it) in the JSON object that is current, so keys may come in any order or be missing (the
// field keeps its value); a key of an unexpected kind gives the field its zero value. Accepts the
// writer's form, NaN and the infinities included, and more: numbers as strings, strings as numbers.
// A text that does not parse is reported once at construction; IsValid tells the caller.
// One thread at a time; node pointers it hands out live as long as the reader.
class JsonReadTransfer : public TransferCommon
{
public:
    // The document's values live in chunks of the temporary label that go with the reader, so neither
    // a value's parse nor the reader's end costs an allocator call per value.
    using ValueAllocator = rapidjson::MemoryPoolAllocator<JsonDocumentAllocator>;
    using Value = rapidjson::GenericValue<rapidjson::UTF8<>, ValueAllocator>;

    JsonReadTransfer(const char* text, uint32_t flags = 0, MemLabel label = kMemTempAlloc, bool parseInPlace = false);
    JsonReadTransfer(const JsonReadTransfer&) = delete;
    JsonReadTransfer& operator=(const JsonReadTransfer&) = delete;

    // False when the text was not JSON: nothing can be read then.
    bool IsValid() const { return m_Valid; }

    // The node under the name in the current node (no former names), or null.
    const Value* GetValueForKey(const char* name) { return FindNode(m_Current, name); }

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);
    template <class Container>
    void TransferArray(Container& container, const char* name, uint32_t metaFlags = kNoMetaFlags)
    {
        Transfer(container, name, metaFlags);
    }

    bool DidReadLastProperty() const { return m_DidReadLastProperty; }
    // The version of the data being read: its "serializedVersion", else 1; cached per field.
    int GetDataVersion();
    void SetVersion(int version) { m_Version = version; }
    void PushMetaFlags(uint32_t flags) { m_MetaFlags.push_back({-1, flags}); }
    void PopMetaFlags() { m_MetaFlags.resize(m_MetaFlags.size() - 1); }
    void OrTopMetaFlags(uint32_t flags) { m_MetaFlags.back().metaFlags |= flags; }
    uint32_t GetTopMetaFlags() const { return m_MetaFlags.back().metaFlags; }
    void Align() {}

    // For readers of containers the backend has no type for (managed object arrays): the node of the
    // field being read, and the reading of one element from its node under a type name.
    const Value* GetCurrentNode() const { return m_Current; }
    template <class T> void ReadElementWithTypeName(T& element, const Value& node, const char* typeName)
    {
        m_Current = &node;
        m_TypeName = typeName;
        ReadValue(element, node);
    }
    static void ReportUnexpectedNode();
    // For references held as bare instance ids: kept only when the id names a live object of the
    // registered class of that name (or one derived from it); with no such class, read as null.
    static int32_t CheckReferencedClassName(int32_t instanceID, const char* className);

private:
    struct MetaFlagEntry
    {
        int32_t version;
        uint32_t metaFlags;
    };

    const Value* FindNode(const Value* node, const char* key);
    const Value* FindNodeWithRenames(const char* key);

    template <class T> static const char* FieldTypeName();
    template <class T> void ReadValue(T& value, const Value& node);
    template <class T> void ReadElement(T& element, const Value& node);
    template <class U> void ReadDynamicArray(dynamic_array<U>& array, const Value& node);
    template <class U> void ReadVector(std::vector<U>& vector, const Value& node);
    template <class T> void ReadPPtr(PPtr<T>& reference);

    template <class T> T ReadSmallInteger(const Value& node);
    template <class T> T Read64(const Value& node);
    static float ReadFloat(const Value& node);
    static double ReadDouble(const Value& node);
    static bool ReadBool(const Value& node);
    static std::string ReadString(const Value& node);
    void ReadCurve(AnimationCurve& curve);
    // The instance id of a reference: file-local pairs with kJsonFileLocalReferences, else m_FileID.
    int32_t ReadReferenceInstanceID();
    // A directly named instance id is kept only when it names a live object of the expected class.
    static int32_t CheckReferencedClass(int32_t instanceID, const ClassTypeRecord& expected);

    int32_t m_Version = 0;
    const char* m_TypeName = nullptr;
    bool m_DidReadLastProperty = false;
    bool m_Valid = false;
    const Value* m_Current;
    dynamic_array<MetaFlagEntry> m_MetaFlags;
    rapidjson::GenericDocument<rapidjson::UTF8<>, ValueAllocator, JsonDocumentAllocator> m_Document;
    uint32_t m_ArrayCursor = 0;
};

template <class T> const char* JsonReadTransfer::FieldTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "SInt8";
    else if constexpr (kIsSerializeBasic<T>)
        return BasicTypeString<T>();
    else if constexpr (kIsSerializeString<T> || std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (kIsSerializeArray<T> || IsStdVectorType<T>::value)
        return "vector";
    else if constexpr (IsPPtrType<T>::value)
        return "PPtr<$>";
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        return "AnimationCurve";
    else if constexpr (JsonValueType<T>)
        return JsonValueTraits<T>::TypeName();
    else
        return SerializeTraits<T>::GetTypeString();
}

template <class T> void JsonReadTransfer::Transfer(T& value, const char* name, uint32_t metaFlags)
{
    m_DidReadLastProperty = false;
    if ((metaFlags & kMetaOptional) != 0 && (m_Flags & kJsonSkipOptionalFields) != 0)
        return;
    const Value* parent = m_Current;
    if (name != nullptr && (parent == nullptr || !parent->IsObject()))
        return;
    const Value* node = FindNodeWithRenames(name);
    const char* parentTypeName = m_TypeName;
    m_Current = node;
    if constexpr (requires { value.GetJsonTypeName(); })
        m_TypeName = value.GetJsonTypeName();
    else
        m_TypeName = FieldTypeName<T>();
    if (node != nullptr)
    {
        PushMetaFlags(metaFlags | m_MetaFlags.back().metaFlags);
        ReadValue(value, *node);
        PopMetaFlags();
    }
    m_Current = parent;
    m_TypeName = parentTypeName;
    // Set last: the members read inside a structure must not decide the structure's answer.
    m_DidReadLastProperty = node != nullptr;
}

template <class T> T JsonReadTransfer::ReadSmallInteger(const Value& node)
{
    if constexpr (std::is_same_v<T, uint8_t>)
    {
        if ((m_MetaFlags.back().metaFlags & kMetaByteIsBoolean) != 0 && node.IsBool())
            return node.GetBool() ? 1 : 0;
    }
    if (node.IsNumber())
    {
        if constexpr (std::is_signed_v<T>)
        {
            if (node.IsInt())
                return static_cast<T>(node.GetInt());
        }
        else
        {
            if (node.IsUint())
                return static_cast<T>(node.GetUint());
        }
        // Truncation toward zero into 0 .. 2^32 - 1; NaN gives 0.
        const double d = node.GetDouble();
        uint32_t u = 0;
        if (d >= 4294967295.0)
            u = 4294967295u;
        else if (d > 0)
            u = static_cast<uint32_t>(d);
        return static_cast<T>(u);
    }
    if (node.IsString())
        return static_cast<T>(ParseDecimalInt(node.GetString()));
    return 0;
}

template <class T> T JsonReadTransfer::Read64(const Value& node)
{
    if ((m_MetaFlags.back().metaFlags & kMetaHexInText) != 0)
    {
        T value = 0;
        if (node.IsString() && node.GetStringLength() >= 16)
            HexToBytes(node.GetString(), 8, &value);
        return value;
    }
    if (node.IsInt64())
        return static_cast<T>(node.GetInt64());
    if (node.IsUint64())
        return static_cast<T>(node.GetUint64());
    if (node.IsNumber())
    {
        const double d = node.GetDouble();
        if (!(d == d))
            return 0;
        if constexpr (std::is_signed_v<T>)
        {
            if (d <= -9223372036854775808.0)
                return INT64_MIN;
            if (d >= 9223372036854775807.0)
                return INT64_MAX;
        }
        else
        {
            if (d <= 0)
                return 0;
            if (d >= 18446744073709551615.0)
                return UINT64_MAX;
        }
        return static_cast<T>(d);
    }
    return 0;
}

template <class T> void JsonReadTransfer::ReadValue(T& value, const Value& node)
{
    if constexpr (std::is_same_v<T, bool>)
        value = ReadBool(node);
    else if constexpr (std::is_same_v<T, float>)
        value = ReadFloat(node);
    else if constexpr (std::is_same_v<T, double>)
        value = ReadDouble(node);
    else if constexpr (std::is_same_v<T, char>)
        value = static_cast<char>(ReadSmallInteger<int8_t>(node));
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8)
        value = Read64<T>(node);
    else if constexpr (std::is_integral_v<T>)
        value = ReadSmallInteger<T>(node);
    else if constexpr (kIsSerializeString<T> || std::is_same_v<T, std::string>)
    {
        const std::string text = ReadString(node);
        value.assign(text.data(), text.size());
    }
    else if constexpr (kIsSerializeArray<T>)
        ReadDynamicArray(value, node);
    else if constexpr (IsStdVectorType<T>::value)
        ReadVector(value, node);
    else if constexpr (IsPPtrType<T>::value)
        ReadPPtr(value);
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        ReadCurve(value);
    else if constexpr (JsonValueType<T>)
        JsonValueTraits<T>::Transfer(value, *this);
    else if constexpr (requires { value.Transfer(*this); })
        value.Transfer(*this);
    else
        SerializeTraits<T>::Transfer(value, *this);
}

// An element is read from its node like a field's value, with the element type's name current.
template <class T> void JsonReadTransfer::ReadElement(T& element, const Value& node)
{
    m_Current = &node;
    m_TypeName = FieldTypeName<T>();
    ReadValue(element, node);
}

template <class U> void JsonReadTransfer::ReadDynamicArray(dynamic_array<U>& array, const Value& node)
{
    if (array.data() == nullptr && array.label() != GetMemLabel())
        array = dynamic_array<U>(GetMemLabel());
    if (node.IsNull())
    {
        array.resize(0);
        return;
    }
    if (!node.IsArray())
    {
        ReportUnexpectedNode();
        return;
    }
    const size_t count = node.Size();
    const size_t oldSize = array.size();
    if (!array.resize(count, true))
        return;
    if (count > oldSize)
        std::memset(static_cast<void*>(array.data() + oldSize), 0, (count - oldSize) * sizeof(U));
    for (size_t i = 0; i < count; i++)
        ReadElement(array[i], node[static_cast<rapidjson::SizeType>(i)]);
    m_Current = &node;
}

template <class U> void JsonReadTransfer::ReadVector(std::vector<U>& vector, const Value& node)
{
    if (node.IsNull())
    {
        if (!vector.empty())
            std::vector<U>().swap(vector);
        return;
    }
    if (!node.IsArray())
    {
        ReportUnexpectedNode();
        return;
    }
    const size_t count = node.Size();
    if (count != vector.size())
    {
        if (vector.capacity() == count && count > vector.size())
        {
            vector.resize(count);
        }
        else
        {
            std::vector<U> rebuilt;
            rebuilt.reserve(count);
            for (size_t i = 0; i < count && i < vector.size(); i++)
                rebuilt.push_back(std::move(vector[i]));
            rebuilt.resize(count);
            vector.swap(rebuilt);
        }
    }
    for (size_t i = 0; i < count; i++)
        ReadElement(vector[i], node[static_cast<rapidjson::SizeType>(i)]);
    m_Current = &node;
}

template <class T> void JsonReadTransfer::ReadPPtr(PPtr<T>& reference)
{
    int32_t instanceID = ReadReferenceInstanceID();
    if ((m_Flags & kJsonFileLocalReferences) == 0)
        instanceID = CheckReferencedClass(instanceID, *T::GetStaticTypeRecord());
    reference.SetInstanceID(instanceID);
}
