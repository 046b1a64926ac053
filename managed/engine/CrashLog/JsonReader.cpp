#include "managed/engine/CrashLog/JsonReader.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include <charconv>
#include <string>
#include <string_view>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/CrashLog/OrderedMap.h"

CRASHLOG_CLASS(JsonReader, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
namespace
{
[[noreturn]] void ThrowPastTheEnd()
{
    pravix::Throw(pravix::NewObject<pravix::OverflowException>(
        pravix::Str("Value was either too large or too small for a character.")));
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Counts the nesting of one object or array for as long as it is read.
struct DepthScope
{
    int32_t& depth;
    explicit DepthScope(int32_t& d) : depth(d) { depth++; }
    ~DepthScope() { depth--; }
};
} // namespace

char16_t JsonReader::Peek() const
{
    if (AtEnd())
        ThrowPastTheEnd();
    return m_Text->Chars()[m_Position];
}

char16_t JsonReader::Read()
{
    const char16_t c = Peek();
    m_Position++;
    return c;
}

bool JsonReader::IsWordBreak(char16_t c)
{
    return pravix::Char::IsWhiteSpace(c) || c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u',' ||
           c == u':' || c == u'"';
}

pravix::String* JsonReader::NextWord()
{
    const int32_t start = m_Position;
    while (!AtEnd() && !IsWordBreak(Peek()))
        m_Position++;
    return m_Text->Substring(start, m_Position - start);
}

JsonToken JsonReader::NextToken()
{
    // The first look needs a character: an empty text (or one that ends where a token must follow) fails,
    // while white space running to the end reads as no token.
    while (pravix::Char::IsWhiteSpace(Peek()))
    {
        m_Position++;
        if (AtEnd())
            break;
    }
    if (AtEnd())
        return JsonToken::None;
    switch (Peek())
    {
    case u'{':
        return JsonToken::ObjectOpen;
    case u'}':
        m_Position++;
        return JsonToken::ObjectClose;
    case u'[':
        return JsonToken::ArrayOpen;
    case u']':
        m_Position++;
        return JsonToken::ArrayClose;
    case u',':
        m_Position++;
        return JsonToken::Comma;
    case u':':
        return JsonToken::Colon;
    case u'"':
        return JsonToken::String;
    case u'-':
    case u'0':
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
        return JsonToken::Number;
    default:
        break;
    }
    const std::u16string_view word = NextWord()->View();
    if (word == u"true")
        return JsonToken::True;
    if (word == u"false")
        return JsonToken::False;
    if (word == u"null")
        return JsonToken::Null;
    return JsonToken::None;
}

pravix::Object* JsonReader::ParseValue(JsonToken token)
{
    switch (token)
    {
    case JsonToken::ObjectOpen:
        return ParseObject();
    case JsonToken::ArrayOpen:
        return ParseArray();
    case JsonToken::String:
        return ParseString();
    case JsonToken::Number:
        return ParseNumber();
    case JsonToken::True:
        return pravix::BoxValue(true);
    case JsonToken::False:
        return pravix::BoxValue(false);
    default:
        return nullptr;
    }
}

pravix::Object* JsonReader::ParseObject()
{
    DepthScope scope(m_Depth);
    m_Position++;
    if (m_Depth > kMaxDepth)
        m_TooDeep = true;
    if (m_TooDeep)
        return nullptr;
    OrderedMap* members = pravix::NewObject<OrderedMap>();
    for (;;)
    {
        switch (NextToken())
        {
        case JsonToken::None:
            return nullptr;
        case JsonToken::Comma:
            continue;
        case JsonToken::ObjectClose:
            return members;
        default:
            break;
        }
        pravix::String* name = ParseString();
        if (NextToken() != JsonToken::Colon)
            return nullptr;
        m_Position++;
        pravix::Object* value = ParseValue(NextToken());
        if (m_TooDeep)
            return nullptr;
        members->Set(name, value);
    }
}

pravix::Object* JsonReader::ParseArray()
{
    DepthScope scope(m_Depth);
    m_Position++;
    if (m_Depth > kMaxDepth)
        m_TooDeep = true;
    if (m_TooDeep)
        return nullptr;
    auto* elements = pravix::NewObject<pravix::List<pravix::Ref<pravix::Object>>>();
    for (;;)
    {
        const JsonToken token = NextToken();
        switch (token)
        {
        case JsonToken::None:
        // The tokenizer leaves a colon in place: met here it would be met again for ever.
        case JsonToken::Colon:
            return nullptr;
        case JsonToken::Comma:
            continue;
        case JsonToken::ArrayClose:
            return elements;
        default:
            break;
        }
        pravix::Object* element = ParseValue(token);
        if (m_TooDeep)
            return nullptr;
        elements->Add(element);
    }
}

pravix::String* JsonReader::ParseString()
{
    pravix::StringBuilder* text = pravix::NewObject<pravix::StringBuilder>();
    m_Position++;
    while (!AtEnd())
    {
        const char16_t c = Read();
        if (c == u'"')
            break;
        if (c != u'\\')
        {
            text->Append(c);
            continue;
        }
        if (AtEnd())
            break;
        switch (const char16_t escaped = Read())
        {
        case u'"':
        case u'\\':
        case u'/':
            text->Append(escaped);
            break;
        case u'b':
            text->Append(u'\b');
            break;
        case u'f':
            text->Append(u'\f');
            break;
        case u'n':
            text->Append(u'\n');
            break;
        case u'r':
            text->Append(u'\r');
            break;
        case u't':
            text->Append(u'\t');
            break;
        case u'u':
        {
            int code = 0;
            for (int i = 0; i < 4; i++)
            {
                const int digit = HexDigit(Read());
                if (digit < 0)
                    pravix::Throw(pravix::NewObject<pravix::FormatException>(
                        pravix::Str("Could not find any recognizable digits.")));
                code = code * 16 + digit;
            }
            text->Append(static_cast<char16_t>(code));
            break;
        }
        default:
            break;
        }
    }
    return text->ToString();
}

pravix::Object* JsonReader::ParseNumber()
{
    pravix::String* word = NextWord();
    if (word->View().find(u'.') != std::u16string_view::npos)
    {
        double value = 0.0;
        if (!pravix::Double::TryParse(word, pravix::CultureInfo::InvariantCulture(), value))
            value = 0.0;
        return pravix::BoxValue(value);
    }
    // The integer style: digits after an optional minus, nothing else; out of range reads as 0.
    std::string ascii;
    for (const char16_t c : word->View())
    {
        if (c > 127)
            return pravix::BoxValue(int64_t{0});
        ascii.push_back(static_cast<char>(c));
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc{} || end != ascii.data() + ascii.size())
        value = 0;
    return pravix::BoxValue(value);
}
} // namespace TessalyEngine::CrashLog
