#include "Runtime/WebRequest/HeaderHelper.h"

#include <cstring>

namespace headerhelper
{
unsigned char FoldCase(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool IsSeparator(unsigned char byte)
{
    return std::strchr("()<>@,;:\\\"/[]?={}", byte) != nullptr;
}

bool IsParseWhiteSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool IsLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// Names a script may not set: the transport, the connection or the engine owns them.
constexpr const char* kForbiddenNames[] = {
    "Accept-Charset",
    "Access-Control-Request-Headers",
    "Access-Control-Request-Method",
    "Connection",
    "Content-Length",
    "Date",
    "DNT",
    "Expect",
    "Host",
    "Keep-Alive",
    "Origin",
    "Referer",
    "TE",
    "Trailer",
    "Transfer-Encoding",
    "Upgrade",
    "User-Agent",
    "Via",
    "X-Tessaly-Version",
};
} // namespace headerhelper

bool HeaderNameLess::operator()(const EngineString& a, const EngineString& b) const
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; i++)
    {
        const unsigned char left = headerhelper::FoldCase(static_cast<unsigned char>(a[i]));
        const unsigned char right = headerhelper::FoldCase(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right;
    }
    return a.size() < b.size();
}

bool HeaderHelper::IsValidName(const char* name)
{
    if (name[0] == '\0')
        return false;
    for (const char* p = name; *p != '\0'; p++)
    {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte < 0x21 || byte > 0x7E || headerhelper::IsSeparator(byte))
            return false;
    }
    return true;
}

bool HeaderHelper::IsValidValue(const char* value)
{
    bool quoted = false;
    for (const char* p = value; *p != '\0'; p++)
    {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte == '"')
            quoted = !quoted;
        else if (byte == '\\')
        {
            // The escaped byte is taken as it is, but the terminator still ends the value.
            if (!quoted || p[1] == '\0')
                return false;
            p++;
        }
        else if (!quoted && (byte == '(' || byte == ')'))
            return false;
        else if (byte == '\r')
        {
            if (p[1] != '\n' || (p[2] != ' ' && p[2] != '\t'))
                return false;
            p += 2;
        }
        else if (byte < 0x20 || byte >= 0x7F)
            return false;
    }
    return !quoted;
}

bool HeaderHelper::IsForbiddenRequestName(const char* name)
{
    const EngineString key(name);
    const HeaderNameLess less;
    for (const char* forbidden : headerhelper::kForbiddenNames)
    {
        const EngineString candidate(forbidden);
        if (!less(key, candidate) && !less(candidate, key))
            return true;
    }
    return false;
}

WebRequestResult HeaderHelper::SetRequestHeader(const char* name, const char* value)
{
    if (!IsValidName(name))
        return kWebRequestInvalidHeaderName;
    if (!IsValidValue(value))
        return kWebRequestInvalidHeaderValue;
    if (IsForbiddenRequestName(name))
        return kWebRequestHeaderNotAllowed;
    SetHeader(name, value, true);
    return kWebRequestOK;
}

void HeaderHelper::SetHeader(const char* name, const char* value, bool replace)
{
    const auto [field, inserted] = m_Fields.try_emplace(EngineString(name), value);
    if (inserted)
        return;
    if (replace)
        field->second.assign(value);
    else
    {
        field->second.push_back(',');
        field->second.append(value);
    }
}

const EngineString* HeaderHelper::FindHeader(const char* name) const
{
    const auto field = m_Fields.find(EngineString(name));
    return field != m_Fields.end() ? &field->second : nullptr;
}

void HeaderHelper::ParseHeaderText(const char* text)
{
    const char* p = text;
    while (*p != '\0')
    {
        while (headerhelper::IsLineEnd(*p))
            p++;
        const char* lineStart = p;
        while (*p != '\0' && !headerhelper::IsLineEnd(*p))
            p++;
        const char* lineEnd = p;
        const char* colon = static_cast<const char*>(std::memchr(lineStart, ':', size_t(lineEnd - lineStart)));
        if (colon == nullptr)
            continue;
        const char* valueStart = colon + 1;
        while (valueStart < lineEnd && headerhelper::IsParseWhiteSpace(*valueStart))
            valueStart++;
        const EngineString name(lineStart, size_t(colon - lineStart));
        const EngineString value(valueStart, size_t(lineEnd - valueStart));
        SetHeader(name.c_str(), value.c_str(), value.empty());
    }
}

EngineString HeaderHelper::GetHeaderText() const
{
    EngineString text;
    for (const auto& [name, value] : m_Fields)
    {
        text.append(name);
        text.append(": ");
        text.append(value);
        text.append("\r\n");
    }
    return text;
}
