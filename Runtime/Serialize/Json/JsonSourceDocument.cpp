#include "Runtime/Serialize/Json/JsonSourceDocument.h"

#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace jsonsourcedocument
{
// Reads the text and counts the lines it has passed.
class LineCountingStream
{
public:
    using Ch = char;
    LineCountingStream(const char* text, size_t length) : m_Begin(text), m_Current(text), m_End(text + length) {}

    Ch Peek() const { return m_Current < m_End ? *m_Current : '\0'; }
    Ch Take()
    {
        const Ch c = Peek();
        if (m_Current < m_End)
        {
            m_Line += c == '\n' ? 1 : 0;
            m_Current++;
        }
        return c;
    }
    size_t Tell() const { return static_cast<size_t>(m_Current - m_Begin); }
    uint32_t Line() const { return m_Line; }

    // Never written to: the reader parses without modifying the text.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

private:
    const char* m_Begin;
    const char* m_Current;
    const char* m_End;
    uint32_t m_Line = 1;
};

// Hands every event to the document and notes the line of each value, in the order the values come,
// which is the order a walk of the finished document meets them.
class LineRecordingHandler
{
public:
    LineRecordingHandler(JsonDocument& document, const LineCountingStream& stream, std::vector<uint32_t>& lines)
        : m_Document(document), m_Stream(stream), m_Lines(lines)
    {
    }

    bool Null() { return Note() && m_Document.Null(); }
    bool Bool(bool b) { return Note() && m_Document.Bool(b); }
    bool Int(int i) { return Note() && m_Document.Int(i); }
    bool Uint(unsigned u) { return Note() && m_Document.Uint(u); }
    bool Int64(int64_t i) { return Note() && m_Document.Int64(i); }
    bool Uint64(uint64_t u) { return Note() && m_Document.Uint64(u); }
    bool Double(double d) { return Note() && m_Document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return Note() && m_Document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return Note() && m_Document.String(text, length, copy);
    }
    bool StartObject() { return Note() && m_Document.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_Document.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType count) { return m_Document.EndObject(count); }
    bool StartArray() { return Note() && m_Document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return m_Document.EndArray(count); }

private:
    bool Note()
    {
        m_Lines.push_back(m_Stream.Line());
        return true;
    }

    JsonDocument& m_Document;
    const LineCountingStream& m_Stream;
    std::vector<uint32_t>& m_Lines;
};

void AssignLines(const JsonValue& value, const std::vector<uint32_t>& lines, size_t& next,
                 std::unordered_map<const JsonValue*, uint32_t>& result)
{
    if (next < lines.size())
        result[&value] = lines[next];
    next++;
    if (value.IsObject())
    {
        for (const auto& member : value.GetObject())
            AssignLines(member.value, lines, next, result);
    }
    else if (value.IsArray())
    {
        for (const JsonValue& element : value.GetArray())
            AssignLines(element, lines, next, result);
    }
}

size_t LineOfOffset(const char* text, size_t length, size_t offset)
{
    size_t line = 1;
    for (size_t i = 0; i < offset && i < length; i++)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}
} // namespace jsonsourcedocument

bool JsonSourceDocument::Parse(const char* text, size_t length)
{
    using namespace jsonsourcedocument;
    m_Lines.clear();
    std::vector<uint32_t> lines;
    LineCountingStream stream(text, length);
    rapidjson::ParseResult result;
    auto generator = [&](JsonDocument& document)
    {
        LineRecordingHandler handler(document, stream, lines);
        rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonDocumentAllocator> reader;
        result = reader.Parse<rapidjson::kParseNanAndInfFlag>(stream, handler);
        return !result.IsError();
    };
    m_Document.Populate(generator);
    if (result.IsError())
    {
        m_Document.SetNull();
        m_ErrorLine = LineOfOffset(text, length, result.Offset());
        m_ErrorReason = rapidjson::GetParseError_En(result.Code());
        return false;
    }
    size_t next = 0;
    AssignLines(m_Document, lines, next, m_Lines);
    return true;
}

size_t JsonSourceDocument::LineOf(const JsonValue& value) const
{
    const auto found = m_Lines.find(&value);
    return found != m_Lines.end() ? found->second : 0;
}
