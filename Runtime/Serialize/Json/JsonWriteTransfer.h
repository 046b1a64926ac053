#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/stringbuffer.h>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledString.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Serialize/Json/JsonValueTypes.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/TransferCommon.h"

// Options of the JSON backends (the transfer flags word).
enum JsonTransferOptions : uint32_t
{
    // References are written (and read) as file-local (m_FileID, m_PathID) pairs.
    kJsonFileLocalReferences = 0x1,
    // Fields whose own meta flags hold kMetaOptional are left out (skipped when reading).
    kJsonSkipOptionalFields = 0x2,
};

using JsonTextBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonDocumentAllocator>;

// Writes the JSON form of the fields that transfer routines hand it straight into compact text, one
// member per field in transfer order; OutputToText hands that text out (laid out again when pretty).
// One thread, one job: construct, transfer the top-level fields, OutputToText, destroy. Everything it
// allocates is under the temporary label.
class JsonWriteTransfer : public TransferCommon
{
public:
    explicit JsonWriteTransfer(uint32_t options = 0);
    JsonWriteTransfer(const JsonWriteTransfer&) = delete;
    JsonWriteTransfer& operator=(const JsonWriteTransfer&) = delete;

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);
    template <class T> void Transfer(const T& value, const char* name, uint32_t metaFlags = kNoMetaFlags)
    {
        Transfer(const_cast<T&>(value), name, metaFlags);
    }
    template <class Container>
    void TransferArray(Container& container, const char* name, uint32_t metaFlags = kNoMetaFlags)
    {
        Transfer(container, name, metaFlags);
    }

    // Appends "serializedVersion" to the structure being written, as a decimal string; routines call
    // it before their fields.
    void SetVersion(int version);
    // Replaces the node being written by a copy of the text. Text that is not valid UTF-8 has each
    // offending byte replaced by U+FFFD, so the output stays valid JSON.
    void SetCurrentString(const char* text);
    void SetCurrentString(const char* text, size_t length);
    void OrTopMetaFlags(uint32_t flags) { m_Current->metaFlags |= flags; }
    uint32_t GetTopMetaFlags() const { return m_Current->metaFlags; }

    // Compact unless bit 0 of pretty is set (four-space indents). A top-level field still being
    // written is not part of the text yet.
    void OutputToText(LabelledString& destination, int pretty = 0) const;
    void OutputToText(EngineString& destination, int pretty = 0) const;

    void Align() {}

private:
    enum NodeKind : uint32_t
    {
        kObjectNode,
        kArrayNode,
        kScalarNode,
    };
    // The root or a field being written, kept on the stack of the Transfer call that writes it. Its
    // text runs from start to the end of the buffer, so a scalar or an array replacing it cuts the
    // text back to start.
    struct Node
    {
        size_t start;
        // Where the separator and key of the field being written under this node begin.
        size_t childStart;
        // Effective meta flags: the node's own ORed with its parent's.
        uint32_t metaFlags;
        NodeKind kind;
        // Written before the next member: "{" opens an object on its first member, 0 is the first
        // element of an array (its "[" is written), "," comes after a member.
        char separator;
    };

    // False for a scalar parent: it has no room for members, so the field is written, then cut away.
    bool BeginMember(Node& parent, const char* name)
    {
        if (parent.kind == kScalarNode)
            return false;
        if (parent.separator != 0)
            m_Text.Put(parent.separator);
        parent.separator = ',';
        if (parent.kind == kObjectNode)
            WriteKey(name);
        return true;
    }
    void EndField(const Node& parent, const Node& field)
    {
        if (parent.kind == kScalarNode)
            DropField(field);
        else if (field.kind == kArrayNode)
            m_Text.Put(']');
        else if (field.kind == kObjectNode)
        {
            if (field.separator == '{')
                m_Text.Put('{');
            m_Text.Put('}');
        }
    }
    void WriteKey(const char* name);
    void DropField(const Node& field);
    void ReplaceCurrent(NodeKind kind);
    void BeginArray();
    template <class T> void WriteContent(T& value);
    template <class T> void WriteInteger(T value);
    void WriteBool(bool value);
    void WriteInt(int32_t value);
    void WriteUint(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUint64(uint64_t value);
    void WriteDouble(double value);
    void WriteHex64(const void* bytes);
    void WriteCurve(AnimationCurve& curve);
    void WritePPtr(int32_t instanceID);
    void OutputBytes(JsonTextBuffer& bytes, int pretty) const;

    Node m_Root;
    Node* m_Current;
    JsonDocumentAllocator m_Allocator;
    JsonTextBuffer m_Text;
};

template <class T> struct IsPPtrType : std::false_type
{
};
template <class U> struct IsPPtrType<PPtr<U>> : std::true_type
{
};

template <class T> struct IsStdVectorType : std::false_type
{
};
template <class U, class A> struct IsStdVectorType<std::vector<U, A>> : std::true_type
{
};

template <class T> void JsonWriteTransfer::Transfer(T& value, const char* name, uint32_t metaFlags)
{
    if ((metaFlags & kMetaOptional) != 0 && (m_Flags & kJsonSkipOptionalFields) != 0)
        return;
    Node& parent = *m_Current;
    parent.childStart = m_Text.GetSize();
    BeginMember(parent, name);
    Node field{m_Text.GetSize(), 0, metaFlags | parent.metaFlags, kObjectNode, '{'};
    m_Current = &field;
    WriteContent(value);
    m_Current = &parent;
    EndField(parent, field);
}

template <class T> void JsonWriteTransfer::WriteInteger(T value)
{
    const uint32_t flags = m_Current->metaFlags;
    if constexpr (std::is_same_v<T, uint8_t>)
    {
        if ((flags & kMetaByteIsBoolean) != 0)
        {
            WriteBool(value != 0);
            return;
        }
    }
    if constexpr (sizeof(T) == 8)
    {
        if ((flags & kMetaHexInText) != 0)
        {
            WriteHex64(&value);
            return;
        }
        if constexpr (std::is_signed_v<T>)
            WriteInt64(value);
        else
            WriteUint64(value);
    }
    else if constexpr (std::is_signed_v<T>)
        WriteInt(value);
    else
        WriteUint(value);
}

template <class T> void JsonWriteTransfer::WriteContent(T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        WriteBool(value);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        // Negative zero keeps its sign ("-0.0"), so that it reads back as itself.
        WriteDouble(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, char>)
        WriteInteger(static_cast<int8_t>(value));
    else if constexpr (std::is_integral_v<T>)
        WriteInteger(value);
    else if constexpr (kIsSerializeString<T> || std::is_same_v<T, std::string>)
        // By length: a zero byte inside is written as \u0000 and read back.
        SetCurrentString(value.c_str(), value.size());
    else if constexpr (kIsSerializeArray<T> || IsStdVectorType<T>::value)
    {
        BeginArray();
        for (auto& element : value)
            Transfer(element, "data");
    }
    else if constexpr (IsPPtrType<T>::value)
        WritePPtr(value.GetInstanceID());
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        WriteCurve(value);
    else if constexpr (JsonValueType<T>)
        JsonValueTraits<T>::Transfer(value, *this);
    else if constexpr (requires { value.Transfer(*this); })
        value.Transfer(*this);
    else
        SerializeTraits<T>::Transfer(value, *this);
}
