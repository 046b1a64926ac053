#include "Runtime/GfxDevice/GLSLUtilities.h"

#include <cstring>

namespace
{
bool IsGLSLWhiteSpace(char c)
{
    return (c >= 9 && c <= 13) || c == ' ';
}

constexpr size_t kEndifLength = 6; // "#endif"
} // namespace

std::string ExtractIfdefSection(const std::string& keyword, const std::string& source, std::string* remainder)
{
    if (remainder)
        remainder->clear();
    const std::string header = "#ifdef " + keyword;
    std::string result;
    size_t search = 0;
    bool taken = false;
    size_t lastEndif = 0;
    for (;;)
    {
        const size_t h = source.find(header, search);
        if (h == std::string::npos)
            break;
        const size_t b = h + header.size();
        if (b >= source.size() || !IsGLSLWhiteSpace(source[b]))
        {
            search = b;
            continue;
        }
        int depth = 1;
        size_t t = b;
        size_t u = std::string::npos;
        while (depth > 0)
        {
            u = source.find("#endif", t);
            if (u == std::string::npos)
                break;
            const size_t v = source.find("#if", t);
            if (v != std::string::npos && v < u)
            {
                ++depth;
                t = v + 1;
            }
            else
            {
                --depth;
                t = u + 1;
            }
        }
        if (depth > 0)
            break;
        result.append(source, b, u - b);
        if (remainder)
        {
            // The byte after "#endif" (normally its line break) leaves with the block.
            const size_t from = taken ? std::min(lastEndif + kEndifLength + 1, h) : 0;
            remainder->append(source, from, h - from);
        }
        taken = true;
        lastEndif = u;
        search = u + 1;
    }
    if (remainder)
    {
        if (result.empty())
            *remainder = source;
        else if (lastEndif + kEndifLength + 1 < source.size())
            remainder->append(source, lastEndif + kEndifLength + 1, std::string::npos);
    }
    return result;
}

bool IsArrayParameterName(const char* name, int32_t length, int32_t arraySize, bool* endsWithIndexZero)
{
    const bool indexZero = length >= 4 && std::strcmp(name + length - 3, "[0]") == 0;
    if (endsWithIndexZero)
        *endsWithIndexZero = indexZero;
    return indexZero || arraySize > 1;
}

std::string ToUpperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}
