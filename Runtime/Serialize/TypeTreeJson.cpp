#include "Runtime/Serialize/TypeTreeJson.h"

#include <cinttypes>
#include <cstring>
#include <limits>

// The same default as the JSON writer's, so that the two give one text for one value.
#define RAPIDJSON_WRITE_DEFAULT_FLAGS kWriteNanAndInfFlag
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/Json/Utf8Sanitizer.h"
#include "Runtime/Transfer/TransferCommon.h"

namespace typetreejson
{
enum class Shape
{
    kLeaf,
    kArray,
    kString,
    kVector,
    kStructure,
};

enum class Scalar
{
    kUnknown,
    kBool,
    kSigned,
    kUnsigned,
    kFloat,
    kDouble,
};

struct ScalarType
{
    Scalar kind;
    int32_t width;
};

ScalarType ScalarOf(const TypeTreeCursor& node)
{
    static const struct
    {
        const char* name;
        ScalarType type;
    } kTypes[] = {
        {"bool", {Scalar::kBool, 1}},       {"char", {Scalar::kSigned, 1}},   {"SInt8", {Scalar::kSigned, 1}},
        {"UInt8", {Scalar::kUnsigned, 1}},  {"SInt16", {Scalar::kSigned, 2}}, {"UInt16", {Scalar::kUnsigned, 2}},
        {"int", {Scalar::kSigned, 4}},      {"SInt32", {Scalar::kSigned, 4}}, {"unsigned int", {Scalar::kUnsigned, 4}},
        {"UInt32", {Scalar::kUnsigned, 4}}, {"SInt64", {Scalar::kSigned, 8}}, {"UInt64", {Scalar::kUnsigned, 8}},
        {"float", {Scalar::kFloat, 4}},     {"double", {Scalar::kDouble, 8}},
    };
    const char* name = node.TypeName();
    for (const auto& entry : kTypes)
    {
        if (std::strcmp(entry.name, name) == 0 && entry.type.width == node.Node().m_ByteSize)
            return entry.type;
    }
    return {Scalar::kUnknown, 0};
}

// The element node of an array node: its children are the count ("size") and one element.
TypeTreeCursor ElementOf(const TypeTreeCursor& array)
{
    const TypeTreeCursor count = array.FirstChild();
    return count.IsNull() ? TypeTreeCursor() : count.NextSibling();
}

Shape ShapeOf(const TypeTreeCursor& node)
{
    if (node.Node().m_IsArray != 0)
        return Shape::kArray;
    const TypeTreeCursor first = node.FirstChild();
    // An object whose class stores nothing has a root without members: its form is {}.
    if (first.IsNull())
        return node.Node().m_Depth == 0 ? Shape::kStructure : Shape::kLeaf;
    if (first.NextSibling().IsNull() && first.Node().m_IsArray != 0)
    {
        const TypeTreeCursor element = ElementOf(first);
        if (std::strcmp(node.TypeName(), "string") == 0 && !element.IsNull() && element.FirstChild().IsNull() &&
            std::strcmp(element.TypeName(), "char") == 0)
            return Shape::kString;
        return Shape::kVector;
    }
    return Shape::kStructure;
}

bool AlignsAfter(const TypeTreeCursor& node)
{
    return (node.Node().m_MetaFlag & kMetaAlignAfter) != 0;
}

bool IsBooleanByte(const TypeTreeCursor& node, const ScalarType& type)
{
    return type.kind == Scalar::kBool ||
           (type.kind == Scalar::kUnsigned && type.width == 1 && (node.Node().m_MetaFlag & kMetaByteIsBoolean) != 0);
}

bool IsHexText(const TypeTreeCursor& node, const ScalarType& type)
{
    return type.width == 8 && (type.kind == Scalar::kSigned || type.kind == Scalar::kUnsigned) &&
           (node.Node().m_MetaFlag & kMetaHexInText) != 0;
}

std::string MemberPath(const std::string& parent, const char* name)
{
    return parent.empty() ? std::string(name) : parent + "." + name;
}

std::string ElementPath(const std::string& parent, size_t index)
{
    return parent + "[" + std::to_string(index) + "]";
}

// Data to JSON.
class Decoder
{
public:
    Decoder(const uint8_t* data, size_t size, JsonDocumentAllocator& allocator)
        : m_Data(data), m_Size(size), m_Allocator(allocator)
    {
    }

    bool Decode(const TypeTreeCursor& node, JsonValue& value, const std::string& path)
    {
        switch (ShapeOf(node))
        {
        case Shape::kLeaf:
            if (!DecodeScalar(node, value, path))
                return false;
            break;
        case Shape::kArray:
            if (!DecodeArray(node, value, path))
                return false;
            break;
        case Shape::kString:
            if (!DecodeString(node.FirstChild(), value, path))
                return false;
            break;
        case Shape::kVector:
            if (!Decode(node.FirstChild(), value, path))
                return false;
            break;
        case Shape::kStructure:
            value.SetObject();
            if (node.Node().m_Version > 1)
            {
                const std::string version = std::to_string(node.Node().m_Version);
                JsonValue text(version.c_str(), static_cast<rapidjson::SizeType>(version.size()), m_Allocator);
                value.AddMember("serializedVersion", text, m_Allocator);
            }
            for (TypeTreeCursor child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            {
                JsonValue member;
                if (!Decode(child, member, MemberPath(path, child.FieldName())))
                    return false;
                JsonValue name(child.FieldName(), m_Allocator);
                value.AddMember(name, member, m_Allocator);
            }
            break;
        }
        return !AlignsAfter(node) || Align(path);
    }

    bool Finish()
    {
        if (m_Position == m_Size)
            return true;
        m_Error = FormatToString("%zu bytes follow the last field", m_Size - m_Position);
        return false;
    }

    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const std::string& path, const char* reason)
    {
        m_Error = path.empty() ? std::string(reason) : "\"" + path + "\": " + reason;
        return false;
    }

    bool Take(void* out, size_t width, const std::string& path)
    {
        if (m_Size - m_Position < width)
            return Fail(path, "the data end early");
        std::memcpy(out, m_Data + m_Position, width);
        m_Position += width;
        return true;
    }

    bool Align(const std::string& path)
    {
        const size_t aligned = (m_Position + 3) & ~size_t(3);
        if (aligned > m_Size)
            return Fail(path, "the data end early");
        m_Position = aligned;
        return true;
    }

    bool ReadCount(int32_t& count, const std::string& path)
    {
        if (!Take(&count, sizeof(count), path))
            return false;
        // Every stored element takes at least a byte: a larger count is damage, not data.
        if (count < 0 || static_cast<size_t>(count) > m_Size - m_Position)
            return Fail(path, "the element count is larger than the data");
        return true;
    }

    bool DecodeScalar(const TypeTreeCursor& node, JsonValue& value, const std::string& path)
    {
        const ScalarType type = ScalarOf(node);
        if (type.kind == Scalar::kUnknown)
            return Fail(path, FormatToString("the type \"%s\" has no JSON form", node.TypeName()).c_str());
        uint8_t bytes[8] = {};
        if (!Take(bytes, static_cast<size_t>(type.width), path))
            return false;
        if (IsBooleanByte(node, type))
        {
            value.SetBool(bytes[0] != 0);
            return true;
        }
        if (IsHexText(node, type))
        {
            static const char kDigits[] = "0123456789abcdef";
            char text[16];
            for (int i = 0; i < 8; i++)
            {
                text[2 * i] = kDigits[bytes[i] >> 4];
                text[2 * i + 1] = kDigits[bytes[i] & 0xF];
            }
            value.SetString(text, 16, m_Allocator);
            return true;
        }
        switch (type.kind)
        {
        case Scalar::kFloat:
        {
            float f;
            std::memcpy(&f, bytes, sizeof(f));
            value.SetDouble(static_cast<double>(f));
            break;
        }
        case Scalar::kDouble:
        {
            double d;
            std::memcpy(&d, bytes, sizeof(d));
            value.SetDouble(d);
            break;
        }
        case Scalar::kSigned:
        {
            int64_t v = 0;
            if (type.width == 1)
                v = static_cast<int8_t>(bytes[0]);
            else if (type.width == 2)
            {
                int16_t s;
                std::memcpy(&s, bytes, 2);
                v = s;
            }
            else if (type.width == 4)
            {
                int32_t s;
                std::memcpy(&s, bytes, 4);
                v = s;
            }
            else
                std::memcpy(&v, bytes, 8);
            if (type.width == 8)
                value.SetInt64(v);
            else
                value.SetInt(static_cast<int>(v));
            break;
        }
        default:
        {
            uint64_t v = 0;
            std::memcpy(&v, bytes, static_cast<size_t>(type.width));
            if (type.width == 8)
                value.SetUint64(v);
            else
                value.SetUint(static_cast<unsigned>(v));
            break;
        }
        }
        return true;
    }

    bool DecodeArray(const TypeTreeCursor& node, JsonValue& value, const std::string& path)
    {
        const TypeTreeCursor element = ElementOf(node);
        if (element.IsNull())
            return Fail(path, "the array has no element type");
        int32_t count = 0;
        if (!ReadCount(count, path))
            return false;
        value.SetArray();
        value.Reserve(static_cast<rapidjson::SizeType>(count), m_Allocator);
        for (int32_t i = 0; i < count; i++)
        {
            JsonValue item;
            if (!Decode(element, item, ElementPath(path, static_cast<size_t>(i))))
                return false;
            value.PushBack(item, m_Allocator);
        }
        return true;
    }

    bool DecodeString(const TypeTreeCursor& array, JsonValue& value, const std::string& path)
    {
        int32_t count = 0;
        if (!ReadCount(count, path))
            return false;
        const char* text = reinterpret_cast<const char*>(m_Data + m_Position);
        m_Position += static_cast<size_t>(count);
        if (IsValidUtf8(text, static_cast<size_t>(count)))
            value.SetString(text, static_cast<rapidjson::SizeType>(count), m_Allocator);
        else
        {
            const std::string repaired = SanitizeUtf8(text, static_cast<size_t>(count));
            value.SetString(repaired.data(), static_cast<rapidjson::SizeType>(repaired.size()), m_Allocator);
        }
        return !AlignsAfter(array) || Align(path);
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    JsonDocumentAllocator& m_Allocator;
    std::string m_Error;
};

// JSON to data.
class Encoder
{
public:
    Encoder(const TypeTreeJsonSource& source, dynamic_array<uint8_t>& data,
            std::vector<TypeTreeJsonReference>* references)
        : m_Source(source), m_Data(data), m_References(references)
    {
    }

    // value is the source's (null when left out), fallback the default's (null when there is none).
    bool Encode(const TypeTreeCursor& node, const JsonValue* value, const JsonValue* fallback, const std::string& path)
    {
        const JsonValue* used = value != nullptr ? value : fallback;
        bool encoded = false;
        switch (ShapeOf(node))
        {
        case Shape::kLeaf:
            encoded = EncodeScalar(node, used, path);
            break;
        case Shape::kArray:
            encoded = EncodeArray(node, used, path);
            break;
        case Shape::kString:
            encoded = EncodeString(node.FirstChild(), used, path);
            break;
        case Shape::kVector:
            encoded = EncodeArray(node.FirstChild(), used, path);
            break;
        case Shape::kStructure:
            encoded = EncodeStructure(node, value, fallback, path);
            break;
        }
        if (!encoded)
            return false;
        if (AlignsAfter(node))
            Align();
        if (value != nullptr && std::strncmp(node.TypeName(), "PPtr<", 5) == 0)
            NoteReference(node, *value, path);
        return true;
    }

    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const JsonValue* at, const std::string& path, const std::string& reason)
    {
        const size_t line = at != nullptr && m_Source.document != nullptr ? m_Source.document->LineOf(*at) : 0;
        const std::string member = path.empty() ? std::string("the fields") : "\"" + path + "\"";
        m_Error = FormatToString("%s:%zu: %s: %s %s", m_Source.fileName.c_str(), line, m_Source.objectName.c_str(),
                                 member.c_str(), reason.c_str());
        return false;
    }

    void Put(const void* bytes, size_t width)
    {
        const size_t at = m_Data.size();
        m_Data.resize(at + width);
        std::memcpy(m_Data.data() + at, bytes, width);
    }

    void Align()
    {
        while ((m_Data.size() & 3) != 0)
            m_Data.push_back(0);
    }

    bool EncodeScalar(const TypeTreeCursor& node, const JsonValue* value, const std::string& path)
    {
        const ScalarType type = ScalarOf(node);
        if (type.kind == Scalar::kUnknown)
            return Fail(value, path, FormatToString("has the type \"%s\", which has no JSON form", node.TypeName()));
        uint8_t bytes[8] = {};
        const size_t width = static_cast<size_t>(type.width);
        if (value == nullptr)
        {
            Put(bytes, width);
            return true;
        }
        if (IsBooleanByte(node, type))
        {
            if (!value->IsBool())
                return Fail(value, path, "must be true or false");
            bytes[0] = value->GetBool() ? 1 : 0;
        }
        else if (IsHexText(node, type))
        {
            if (!value->IsString() || value->GetStringLength() != 16)
                return Fail(value, path, "must be a string of 16 hexadecimal digits");
            for (int i = 0; i < 16; i++)
            {
                const char c = value->GetString()[i];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0)
                    return Fail(value, path, "must be a string of 16 hexadecimal digits");
                bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] | (i % 2 == 0 ? digit << 4 : digit));
            }
        }
        else if (type.kind == Scalar::kFloat || type.kind == Scalar::kDouble)
        {
            if (!value->IsNumber())
                return Fail(value, path, "must be a number");
            if (type.kind == Scalar::kFloat)
            {
                const float f = static_cast<float>(value->GetDouble());
                std::memcpy(bytes, &f, sizeof(f));
            }
            else
            {
                const double d = value->GetDouble();
                std::memcpy(bytes, &d, sizeof(d));
            }
        }
        else if (type.kind == Scalar::kSigned)
        {
            const int bits = type.width * 8;
            const int64_t low = bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
            const int64_t high = bits == 64 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (bits - 1)) - 1;
            if (!value->IsInt64() || value->GetInt64() < low || value->GetInt64() > high)
                return Fail(value, path, FormatToString("must be an integer from %" PRId64 " to %" PRId64, low, high));
            const int64_t v = value->GetInt64();
            std::memcpy(bytes, &v, width);
        }
        else
        {
            const int bits = type.width * 8;
            const uint64_t high = bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
            if (!value->IsUint64() || value->GetUint64() > high)
                return Fail(value, path, FormatToString("must be an integer from 0 to %" PRIu64, high));
            const uint64_t v = value->GetUint64();
            std::memcpy(bytes, &v, width);
        }
        Put(bytes, width);
        return true;
    }

    bool EncodeArray(const TypeTreeCursor& array, const JsonValue* value, const std::string& path)
    {
        const TypeTreeCursor element = ElementOf(array);
        if (element.IsNull())
            return Fail(value, path, "is an array with no element type");
        if (value != nullptr && !value->IsArray())
            return Fail(value, path, "must be an array");
        const int32_t count = value != nullptr ? static_cast<int32_t>(value->Size()) : 0;
        Put(&count, sizeof(count));
        for (int32_t i = 0; i < count; i++)
        {
            if (!Encode(element, &(*value)[static_cast<rapidjson::SizeType>(i)], nullptr,
                        ElementPath(path, static_cast<size_t>(i))))
                return false;
        }
        if (AlignsAfter(array))
            Align();
        return true;
    }

    bool EncodeString(const TypeTreeCursor& array, const JsonValue* value, const std::string& path)
    {
        if (value != nullptr && !value->IsString())
            return Fail(value, path, "must be a string");
        const int32_t count = value != nullptr ? static_cast<int32_t>(value->GetStringLength()) : 0;
        Put(&count, sizeof(count));
        if (count > 0)
            Put(value->GetString(), static_cast<size_t>(count));
        if (AlignsAfter(array))
            Align();
        return true;
    }

    bool EncodeStructure(const TypeTreeCursor& node, const JsonValue* value, const JsonValue* fallback,
                         const std::string& path)
    {
        if (value != nullptr && !value->IsObject())
            return Fail(value, path, "must be an object");
        if (fallback != nullptr && !fallback->IsObject())
            fallback = nullptr;
        if (value != nullptr)
        {
            for (const auto& member : value->GetObject())
            {
                const char* name = member.name.GetString();
                if (std::strcmp(name, "serializedVersion") == 0)
                {
                    const std::string version = std::to_string(node.Node().m_Version);
                    if (!member.value.IsString() || version != member.value.GetString())
                        return Fail(&member.value, MemberPath(path, name),
                                    "must be \"" + version + "\", the version this build stores");
                    continue;
                }
                bool known = false;
                for (TypeTreeCursor child = node.FirstChild(); !child.IsNull() && !known; child = child.NextSibling())
                    known = std::strcmp(child.FieldName(), name) == 0;
                if (!known)
                    return Fail(&member.value, MemberPath(path, name),
                                "is not a field of " + std::string(node.TypeName()));
            }
        }
        for (TypeTreeCursor child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        {
            const JsonValue* own = FindJsonMember(value, child.FieldName());
            const JsonValue* standard = FindJsonMember(fallback, child.FieldName());
            if (!Encode(child, own, standard, MemberPath(path, child.FieldName())))
                return false;
        }
        return true;
    }

    void NoteReference(const TypeTreeCursor& node, const JsonValue& value, const std::string& path)
    {
        const JsonValue* fileID = FindJsonMember(&value, "m_FileID");
        const JsonValue* pathID = FindJsonMember(&value, "m_PathID");
        if (m_References == nullptr || pathID == nullptr || !pathID->IsInt64() || pathID->GetInt64() == 0)
            return;
        TypeTreeJsonReference reference;
        reference.member = path;
        reference.typeName = node.TypeName();
        reference.line = m_Source.document != nullptr ? m_Source.document->LineOf(value) : 0;
        reference.fileID = fileID != nullptr && fileID->IsInt() ? fileID->GetInt() : 0;
        reference.pathID = pathID->GetInt64();
        m_References->push_back(reference);
    }

    const TypeTreeJsonSource& m_Source;
    dynamic_array<uint8_t>& m_Data;
    std::vector<TypeTreeJsonReference>* m_References;
    std::string m_Error;
};
} // namespace typetreejson

bool TypeTreeDataToJson(const TypeTree& tree, const uint8_t* data, size_t size, JsonValue& value,
                        JsonDocumentAllocator& allocator, std::string& error)
{
    typetreejson::Decoder decoder(data, size, allocator);
    if (tree.GetNodeCount() == 0 || !decoder.Decode(tree.Root(), value, "") || !decoder.Finish())
    {
        error = decoder.Error();
        return false;
    }
    return true;
}

void JsonValueToText(const JsonValue& value, EngineString& text, int pretty)
{
    rapidjson::StringBuffer buffer;
    if ((pretty & 1) != 0)
    {
        rapidjson::PrettyWriter<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                                rapidjson::kWriteNanAndInfFlag>
            writer(buffer);
        writer.SetIndent(' ', 4);
        value.Accept(writer);
    }
    else
    {
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                          rapidjson::kWriteNanAndInfFlag>
            writer(buffer);
        value.Accept(writer);
    }
    text.assign(buffer.GetString(), buffer.GetSize());
}

bool TypeTreeDataToJsonText(const TypeTree& tree, const uint8_t* data, size_t size, EngineString& text, int pretty,
                            std::string& error)
{
    JsonDocument document;
    if (!TypeTreeDataToJson(tree, data, size, document, document.GetAllocator(), error))
        return false;
    JsonValueToText(document, text, pretty);
    return true;
}

bool TypeTreeJsonToData(const TypeTree& tree, const uint8_t* defaults, size_t defaultsSize, const JsonValue& fields,
                        const TypeTreeJsonSource& source, dynamic_array<uint8_t>& data,
                        std::vector<TypeTreeJsonReference>* references, std::string& error)
{
    JsonDocument standard;
    if (!TypeTreeDataToJson(tree, defaults, defaultsSize, standard, standard.GetAllocator(), error))
    {
        error = source.objectName + ": the default object does not match its type tree: " + error;
        return false;
    }
    data.clear();
    typetreejson::Encoder encoder(source, data, references);
    if (!encoder.Encode(tree.Root(), &fields, &standard, ""))
    {
        error = encoder.Error();
        return false;
    }
    return true;
}
