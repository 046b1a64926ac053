#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

#include <cstdio>

// The pretty writer takes no flags of its own: NaN and the infinities must be the default.
#define RAPIDJSON_WRITE_DEFAULT_FLAGS kWriteNanAndInfFlag
#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>

#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Json/JsonRotationOrder.h"
#include "Runtime/Serialize/Json/Utf8Sanitizer.h"

namespace
{
// RapidJSON output stream over a byte array: each token's bytes are reserved exactly, single bytes
// grow by doubling.
class JsonByteStream
{
public:
    using Ch = char;
    explicit JsonByteStream(dynamic_array<char>& bytes) : m_Bytes(bytes) {}
    void Put(char c)
    {
        if (m_Bytes.size() == m_Bytes.capacity())
            m_Bytes.reserve(m_Bytes.capacity() < 16 ? 16 : m_Bytes.capacity() * 2);
        m_Bytes.push_back(c);
    }
    void Flush() {}
    void Reserve(size_t count)
    {
        if (m_Bytes.capacity() - m_Bytes.size() < count)
            m_Bytes.reserve(m_Bytes.size() + count);
    }

private:
    dynamic_array<char>& m_Bytes;
};

static_assert(rapidjson::kWriteDefaultFlags == rapidjson::kWriteNanAndInfFlag, "RapidJSON's writer was included first");
} // namespace

JsonWriteTransfer::JsonWriteTransfer(uint32_t options)
    : TransferCommon(options, kMemTempAlloc), m_MetaFlags(kMemTempAlloc), m_Document(nullptr, 1024)
{
    m_Document.SetObject();
    m_Current = &m_Document;
    m_MetaFlags.reserve(64);
    m_MetaFlags.push_back(0);
}

void JsonWriteTransfer::SetVersion(int version)
{
    char text[256];
    std::snprintf(text, sizeof(text), "%d", version);
    JsonValue value;
    value.SetString(text, static_cast<rapidjson::SizeType>(std::strlen(text)), m_Document.GetAllocator());
    AppendToParent(*m_Current, "serializedVersion", value);
}

void JsonWriteTransfer::SetCurrentString(const char* text)
{
    SetCurrentString(text, text != nullptr ? std::strlen(text) : 0);
}

void JsonWriteTransfer::SetCurrentString(const char* text, size_t length)
{
    if (IsValidUtf8(text, length))
    {
        m_Current->SetString(text, static_cast<rapidjson::SizeType>(length), m_Document.GetAllocator());
        return;
    }
    const std::string repaired = SanitizeUtf8(text, length);
    m_Current->SetString(repaired.data(), static_cast<rapidjson::SizeType>(repaired.size()), m_Document.GetAllocator());
}

void JsonWriteTransfer::AppendToParent(JsonValue& parent, const char* name, JsonValue& value)
{
    if (parent.IsArray())
    {
        parent.PushBack(value, m_Document.GetAllocator());
    }
    else if (parent.IsObject())
    {
        JsonValue key;
        key.SetString(name, static_cast<rapidjson::SizeType>(std::strlen(name)), m_Document.GetAllocator());
        parent.AddMember(key, value, m_Document.GetAllocator());
    }
    else
    {
        ReportMessage("Unexpected node type.", 0, "", 31, kLogError, 0);
        value.SetNull();
    }
}

void JsonWriteTransfer::WriteHex64(const void* bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    char text[17];
    for (int i = 0; i < 8; i++)
    {
        text[2 * i] = kDigits[source[i] >> 4];
        text[2 * i + 1] = kDigits[source[i] & 0xF];
    }
    text[16] = '\0';
    SetCurrentString(text, 16);
}

void JsonWriteTransfer::WriteCurve(AnimationCurve& curve)
{
    SetVersion(2);
    dynamic_array<Keyframe> keys(kMemTempAlloc);
    keys.assign(curve.GetKeys().begin(), curve.GetKeys().end());
    int32_t preInfinity = curve.GetPreInfinity();
    int32_t postInfinity = curve.GetPostInfinity();
    int32_t rotationOrder = kJsonCurveRotationOrder;
    Transfer(keys, "m_Curve", 1);
    Transfer(preInfinity, "m_PreInfinity", 1);
    Transfer(postInfinity, "m_PostInfinity", 1);
    Transfer(rotationOrder, "m_RotationOrder", 1);
}

void JsonWriteTransfer::WritePPtr(int32_t instanceID)
{
    int32_t fileID = instanceID;
    int64_t pathID = 0;
    if ((m_Flags & kJsonFileLocalReferences) != 0)
        LocalFileIDFromInstanceID(instanceID, fileID, pathID);
    Transfer(fileID, "m_FileID", 1);
    Transfer(pathID, "m_PathID", 1);
}

void JsonWriteTransfer::OutputBytes(dynamic_array<char>& bytes, int pretty) const
{
    JsonByteStream stream(bytes);
    if ((pretty & 1) != 0)
    {
        rapidjson::PrettyWriter<JsonByteStream, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator> writer(
            stream);
        writer.SetIndent(' ', 4);
        m_Document.Accept(writer);
    }
    else
    {
        rapidjson::Writer<JsonByteStream, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator> writer(stream);
        m_Document.Accept(writer);
    }
}

void JsonWriteTransfer::OutputToText(LabelledString& destination, int pretty) const
{
    dynamic_array<char> bytes(kMemTempAlloc);
    OutputBytes(bytes, pretty);
    destination.assign(bytes.data() != nullptr ? bytes.data() : "", bytes.size());
}

void JsonWriteTransfer::OutputToText(EngineString& destination, int pretty) const
{
    dynamic_array<char> bytes(kMemTempAlloc);
    OutputBytes(bytes, pretty);
    destination.assign(bytes.data() != nullptr ? bytes.data() : "", bytes.size());
}
