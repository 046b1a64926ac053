#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledString.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Serialize/Json/JsonValueTypes.h"
#include "Runtime/Serialize/Transfer/SerializeTraits.h"
#include "Runtime/Serialize/Transfer/TransferCommon.h"

// Options of the JSON backends (the transfer flags word).
enum JsonTransferOptions : uint32_t
{
    // References are written (and read) as file-local (m_FileID, m_PathID) pairs.
    kJsonFileLocalReferences = 0x1,
    // Fields whose own meta flags hold kMetaOptional are left out (skipped when reading).
    kJsonSkipOptionalFields = 0x2,
};

// Builds the JSON form of the fields that transfer routines hand it, one member per field in transfer
// order, and turns the whole document into text at the end. One thread, one job: construct, transfer
// the top-level fields, OutputToText, destroy. Everything it allocates is under the temporary label.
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
    void OrTopMetaFlags(uint32_t flags) { m_MetaFlags.back() |= flags; }
    uint32_t GetTopMetaFlags() const { return m_MetaFlags.back(); }

    // Compact unless bit 0 of pretty is set (four-space indents). Leaves the document unchanged.
    void OutputToText(LabelledString& destination, int pretty = 0) const;
    void OutputToText(EngineString& destination, int pretty = 0) const;

    // The parent is an object or an array; anything else is a routine that wrote fields after turning
    // its own node into a scalar: reported, and the value dropped.
    void AppendToParent(JsonValue& parent, const char* name, JsonValue& value);

    void Align() {}

private:
    template <class T> void WriteContent(T& value);
    template <class T> void WriteInteger(T value);
    void WriteHex64(const void* bytes);
    void WriteCurve(AnimationCurve& curve);
    void WritePPtr(int32_t instanceID);
    void OutputBytes(dynamic_array<char>& bytes, int pretty) const;

    dynamic_array<uint32_t> m_MetaFlags;
    JsonValue* m_Current;
    JsonDocument m_Document;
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
    m_MetaFlags.push_back(metaFlags | m_MetaFlags.back());
    JsonValue* parent = m_Current;
    JsonValue local(rapidjson::kObjectType);
    m_Current = &local;
    WriteContent(value);
    AppendToParent(*parent, name, local);
    m_MetaFlags.resize(m_MetaFlags.size() - 1);
    m_Current = parent;
}

template <class T> void JsonWriteTransfer::WriteInteger(T value)
{
    const uint32_t flags = m_MetaFlags.back();
    if constexpr (std::is_same_v<T, uint8_t>)
    {
        if ((flags & kMetaByteIsBoolean) != 0)
        {
            m_Current->SetBool(value != 0);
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
            m_Current->SetInt64(value);
        else
            m_Current->SetUint64(value);
    }
    else if constexpr (std::is_signed_v<T>)
        m_Current->SetInt(value);
    else
        m_Current->SetUint(value);
}

template <class T> void JsonWriteTransfer::WriteContent(T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        m_Current->SetBool(value);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        // Negative zero keeps its sign ("-0.0"), so that it reads back as itself.
        m_Current->SetDouble(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, char>)
        WriteInteger(static_cast<int8_t>(value));
    else if constexpr (std::is_integral_v<T>)
        WriteInteger(value);
    else if constexpr (kIsSerializeString<T> || std::is_same_v<T, std::string>)
        // By length: a zero byte inside is written as \u0000 and read back.
        SetCurrentString(value.c_str(), value.size());
    else if constexpr (kIsSerializeArray<T> || IsStdVectorType<T>::value)
    {
        m_Current->SetArray();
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
