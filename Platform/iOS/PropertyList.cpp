#include "Platform/iOS/PropertyList.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ios
{
PropertyListValue PropertyListValue::String(std::string text)
{
    PropertyListValue value;
    value.m_Text = std::move(text);
    return value;
}

PropertyListValue PropertyListValue::Dictionary()
{
    PropertyListValue value;
    value.m_Kind = Kind::kDictionary;
    return value;
}

void PropertyListValue::Add(std::string key, PropertyListValue value)
{
    m_Keys.push_back(std::move(key));
    m_Values.push_back(std::move(value));
}

const PropertyListValue* PropertyListValue::Find(std::string_view key) const
{
    if (m_Kind != Kind::kDictionary)
        return nullptr;
    for (size_t i = m_Keys.size(); i-- > 0;)
    {
        if (m_Keys[i] == key)
            return &m_Values[i];
    }
    return nullptr;
}

bool PropertyListValue::BoolValue() const
{
    switch (m_Kind)
    {
    case Kind::kBool:
        return m_Bool;
    case Kind::kInteger:
        return m_Integer != 0;
    case Kind::kReal:
        return m_Real != 0;
    case Kind::kString:
    {
        size_t i = 0;
        while (i < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[i])))
            i++;
        if (i < m_Text.size() && (m_Text[i] == '+' || m_Text[i] == '-'))
            i++;
        while (i < m_Text.size() && m_Text[i] == '0')
            i++;
        if (i == m_Text.size())
            return false;
        const char c = m_Text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default:
        return false;
    }
}

size_t PropertyListValue::Count() const
{
    return m_Kind == Kind::kArray || m_Kind == Kind::kDictionary ? m_Values.size() : 0;
}

// A recursive-descent reader over the text; every failure makes the whole list unreadable.
class PropertyListParser
{
public:
    explicit PropertyListParser(std::string_view text) : m_Text(text) {}

    std::optional<PropertyListValue> Parse()
    {
        const size_t start = m_Text.find("<plist");
        if (start == std::string_view::npos)
            return std::nullopt;
        m_Position = start;
        Tag open;
        if (!ReadTag(open) || open.name != "plist" || open.closing)
            return std::nullopt;
        PropertyListValue value;
        if (open.empty || !ReadValue(value, 1))
            return std::nullopt;
        Tag close;
        if (!ReadTag(close) || close.name != "plist" || !close.closing)
            return std::nullopt;
        return value;
    }

private:
    struct Tag
    {
        std::string name;
        bool closing = false;
        bool empty = false;
    };

    // Skips white space, comments and processing instructions between elements.
    void SkipMarkup()
    {
        for (;;)
        {
            while (m_Position < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_Position])))
                m_Position++;
            if (m_Text.compare(m_Position, 4, "<!--") == 0)
            {
                const size_t end = m_Text.find("-->", m_Position + 4);
                m_Position = end == std::string_view::npos ? m_Text.size() : end + 3;
            }
            else if (m_Text.compare(m_Position, 2, "<?") == 0)
            {
                const size_t end = m_Text.find("?>", m_Position + 2);
                m_Position = end == std::string_view::npos ? m_Text.size() : end + 2;
            }
            else
                return;
        }
    }

    bool ReadTag(Tag& tag)
    {
        SkipMarkup();
        if (m_Position >= m_Text.size() || m_Text[m_Position] != '<')
            return false;
        const size_t end = m_Text.find('>', m_Position);
        if (end == std::string_view::npos)
            return false;
        std::string_view inside = m_Text.substr(m_Position + 1, end - m_Position - 1);
        m_Position = end + 1;
        tag = Tag();
        if (!inside.empty() && inside.front() == '/')
        {
            tag.closing = true;
            inside.remove_prefix(1);
        }
        if (!inside.empty() && inside.back() == '/')
        {
            tag.empty = true;
            inside.remove_suffix(1);
        }
        size_t nameEnd = 0;
        while (nameEnd < inside.size() && !std::isspace(static_cast<unsigned char>(inside[nameEnd])))
            nameEnd++;
        tag.name = std::string(inside.substr(0, nameEnd));
        return !tag.name.empty() && !(tag.closing && tag.empty);
    }

    static void AppendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    static bool DecodeEntity(std::string_view entity, std::string& out)
    {
        static const struct
        {
            const char* name;
            char character;
        } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& named : kNamed)
        {
            if (entity == named.name)
            {
                out += named.character;
                return true;
            }
        }
        if (entity.size() < 2 || entity[0] != '#')
            return false;
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string digits(entity.substr(hex ? 2 : 1));
        if (digits.empty() || digits.size() > 8)
            return false;
        char* end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        if (*end != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            !std::isxdigit(static_cast<unsigned char>(digits[0])))
            return false;
        AppendUtf8(out, static_cast<uint32_t>(code));
        return true;
    }

    // The character data up to the element's closing tag, entities decoded.
    bool ReadContent(const std::string& name, std::string& content)
    {
        const size_t end = m_Text.find('<', m_Position);
        if (end == std::string_view::npos)
            return false;
        const std::string_view raw = m_Text.substr(m_Position, end - m_Position);
        m_Position = end;
        content.clear();
        for (size_t i = 0; i < raw.size(); i++)
        {
            if (raw[i] != '&')
            {
                content += raw[i];
                continue;
            }
            const size_t semicolon = raw.find(';', i);
            if (semicolon == std::string_view::npos || !DecodeEntity(raw.substr(i + 1, semicolon - i - 1), content))
                return false;
            i = semicolon;
        }
        Tag close;
        return ReadTag(close) && close.closing && close.name == name;
    }

    static bool ParseInteger(const std::string& text, int64_t& value)
    {
        errno = 0;
        char* end = nullptr;
        value = std::strtoll(text.c_str(), &end, 10);
        return !text.empty() && end != text.c_str() && errno == 0 && std::strspn(end, " \t\r\n") == std::strlen(end);
    }

    static bool ParseReal(const std::string& text, double& value)
    {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return !text.empty() && end != text.c_str() && std::strspn(end, " \t\r\n") == std::strlen(end);
    }

    bool ReadValue(PropertyListValue& value, int depth)
    {
        if (depth > kMaxPropertyListDepth)
            return false;
        Tag tag;
        if (!ReadTag(tag) || tag.closing)
            return false;
        return ReadValueOf(tag, value, depth);
    }

    bool ReadValueOf(const Tag& tag, PropertyListValue& value, int depth)
    {
        using Kind = PropertyListValue::Kind;
        value = PropertyListValue();
        if (tag.name == "true" || tag.name == "false")
        {
            value.m_Kind = Kind::kBool;
            value.m_Bool = tag.name == "true";
            Tag close;
            return tag.empty || (ReadTag(close) && close.closing && close.name == tag.name);
        }
        if (tag.name == "dict" || tag.name == "array")
            return ReadCollection(tag, value, depth);
        static const struct
        {
            const char* name;
            Kind kind;
        } kScalars[] = {{"string", Kind::kString},
                        {"integer", Kind::kInteger},
                        {"real", Kind::kReal},
                        {"date", Kind::kDate},
                        {"data", Kind::kData}};
        for (const auto& scalar : kScalars)
        {
            if (tag.name != scalar.name)
                continue;
            value.m_Kind = scalar.kind;
            if (!tag.empty && !ReadContent(tag.name, value.m_Text))
                return false;
            if (scalar.kind == Kind::kInteger)
                return ParseInteger(value.m_Text, value.m_Integer);
            if (scalar.kind == Kind::kReal)
                return ParseReal(value.m_Text, value.m_Real);
            return true;
        }
        return false;
    }

    bool ReadCollection(const Tag& tag, PropertyListValue& value, int depth)
    {
        const bool dictionary = tag.name == "dict";
        value.m_Kind = dictionary ? PropertyListValue::Kind::kDictionary : PropertyListValue::Kind::kArray;
        if (tag.empty)
            return true;
        for (;;)
        {
            Tag next;
            if (!ReadTag(next))
                return false;
            if (next.closing)
                return next.name == tag.name;
            std::string key;
            if (dictionary)
            {
                if (next.name != "key" || (!next.empty && !ReadContent("key", key)) || !ReadTag(next) || next.closing)
                    return false;
            }
            PropertyListValue element;
            if (depth + 1 > kMaxPropertyListDepth || !ReadValueOf(next, element, depth + 1))
                return false;
            value.m_Keys.push_back(std::move(key));
            value.m_Values.push_back(std::move(element));
        }
    }

    std::string_view m_Text;
    size_t m_Position = 0;
};

std::optional<PropertyListValue> ParsePropertyList(std::string_view text)
{
    return PropertyListParser(text).Parse();
}

namespace
{
void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text)
    {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
}
} // namespace

class PropertyListWriter
{
public:
    static void Append(std::string& out, const PropertyListValue& value)
    {
        if (value.m_Kind != PropertyListValue::Kind::kDictionary && value.m_Kind != PropertyListValue::Kind::kArray)
        {
            out += "<string>";
            AppendEscaped(out, value.m_Text);
            out += "</string>\n";
            return;
        }
        const bool dictionary = value.m_Kind == PropertyListValue::Kind::kDictionary;
        out += dictionary ? "<dict>\n" : "<array>\n";
        for (size_t i = 0; i < value.m_Values.size(); i++)
        {
            if (dictionary)
            {
                out += "<key>";
                AppendEscaped(out, value.m_Keys[i]);
                out += "</key>\n";
            }
            Append(out, value.m_Values[i]);
        }
        out += dictionary ? "</dict>\n" : "</array>\n";
    }
};

std::string WritePropertyList(const PropertyListValue& value)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    PropertyListWriter::Append(out, value);
    out += "</plist>\n";
    return out;
}

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
        {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}
} // namespace ios
