#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

#include <cstdio>

// The pretty writer takes no flags of its own: NaN and the infinities must be the default.
#define RAPIDJSON_WRITE_DEFAULT_FLAGS kWriteNanAndInfFlag
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Json/Utf8Sanitizer.h"

namespace
{
// Formats one token (a number, a literal or a quoted string) at the end of the text; the transfer
// places the brackets, commas and colons between tokens itself, so that a node can be cut back.
using TokenWriter = rapidjson::Writer<JsonTextBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator>;
using PrettyTextWriter =
    rapidjson::PrettyWriter<JsonTextBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator>;
using TextReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator>;

// Full precision, so that every number reads back as the double it was written from and is written
// with the same digits again.
constexpr unsigned kRelayoutParseFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseNanAndInfFlag;

void CutBack(JsonTextBuffer& text, size_t size)
{
    if (text.GetSize() != size)
        text.Pop(text.GetSize() - size);
}

void ReportUnexpectedNode()
{
    ReportMessage("Unexpected node type.", 0, "", 31, kLogError, 0);
}

static_assert(rapidjson::kWriteDefaultFlags == rapidjson::kWriteNanAndInfFlag, "RapidJSON's writer was included first");
} // namespace

JsonWriteTransfer::JsonWriteTransfer(uint32_t options)
    : TransferCommon(options, kMemTempAlloc), m_Root{0, 0, 0, kObjectNode, '{'}, m_Current(&m_Root),
      m_Text(&m_Allocator)
{
}

void JsonWriteTransfer::WriteKey(const char* name)
{
    TokenWriter(m_Text, &m_Allocator).String(name);
    m_Text.Put(':');
}

void JsonWriteTransfer::DropField(const Node& field)
{
    CutBack(m_Text, field.start);
    ReportUnexpectedNode();
}

void JsonWriteTransfer::ReplaceCurrent(NodeKind kind)
{
    CutBack(m_Text, m_Current->start);
    m_Current->kind = kind;
}

void JsonWriteTransfer::BeginArray()
{
    ReplaceCurrent(kArrayNode);
    m_Current->separator = 0;
    m_Text.Put('[');
}

void JsonWriteTransfer::WriteBool(bool value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Bool(value);
}

void JsonWriteTransfer::WriteInt(int32_t value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Int(value);
}

void JsonWriteTransfer::WriteUint(uint32_t value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Uint(value);
}

void JsonWriteTransfer::WriteInt64(int64_t value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Int64(value);
}

void JsonWriteTransfer::WriteUint64(uint64_t value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Uint64(value);
}

void JsonWriteTransfer::WriteDouble(double value)
{
    ReplaceCurrent(kScalarNode);
    TokenWriter(m_Text, &m_Allocator).Double(value);
}

void JsonWriteTransfer::SetVersion(int version)
{
    char text[256];
    std::snprintf(text, sizeof(text), "%d", version);
    if (!BeginMember(*m_Current, "serializedVersion"))
    {
        ReportUnexpectedNode();
        return;
    }
    TokenWriter(m_Text, &m_Allocator).String(text, static_cast<rapidjson::SizeType>(std::strlen(text)));
}

void JsonWriteTransfer::SetCurrentString(const char* text)
{
    SetCurrentString(text, text != nullptr ? std::strlen(text) : 0);
}

void JsonWriteTransfer::SetCurrentString(const char* text, size_t length)
{
    ReplaceCurrent(kScalarNode);
    if (IsValidUtf8(text, length))
    {
        TokenWriter(m_Text, &m_Allocator).String(length != 0 ? text : "", static_cast<rapidjson::SizeType>(length));
        return;
    }
    const std::string repaired = SanitizeUtf8(text, length);
    TokenWriter(m_Text, &m_Allocator).String(repaired.data(), static_cast<rapidjson::SizeType>(repaired.size()));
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
    int32_t rotationOrder = curve.GetRotationOrder();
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

void JsonWriteTransfer::OutputBytes(JsonTextBuffer& bytes, int pretty) const
{
    // The root with its finished members: a top-level field still open has not been added yet.
    const size_t end = m_Current != &m_Root ? m_Root.childStart : m_Text.GetSize();
    const char* closing = end == 0 ? "{}" : m_Root.kind == kScalarNode ? "" : "}";
    const size_t closingLength = std::strlen(closing);
    if ((pretty & 1) == 0)
    {
        char* text = bytes.Push(end + closingLength);
        std::memcpy(text, m_Text.GetString(), end);
        std::memcpy(text + end, closing, closingLength);
        return;
    }
    JsonDocumentAllocator allocator;
    JsonTextBuffer compact(&allocator);
    OutputBytes(compact, 0);
    rapidjson::StringStream source(compact.GetString());
    PrettyTextWriter writer(bytes, &allocator);
    writer.SetIndent(' ', 4);
    TextReader(&allocator).Parse<kRelayoutParseFlags>(source, writer);
}

void JsonWriteTransfer::OutputToText(LabelledString& destination, int pretty) const
{
    JsonDocumentAllocator allocator;
    JsonTextBuffer bytes(&allocator);
    OutputBytes(bytes, pretty);
    destination.assign(bytes.GetString(), bytes.GetSize());
}

void JsonWriteTransfer::OutputToText(EngineString& destination, int pretty) const
{
    JsonDocumentAllocator allocator;
    JsonTextBuffer bytes(&allocator);
    OutputBytes(bytes, pretty);
    destination.assign(bytes.GetString(), bytes.GetSize());
}
