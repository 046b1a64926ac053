#include "Runtime/CloudServices/RestResponse.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace TessalyEngine::CloudWebService
{
namespace
{
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The second space-separated piece of a status line, as a decimal number; 0 without one.
int32_t StatusLineCode(std::string_view line)
{
    size_t start = line.find_first_not_of(' ');
    start = line.find(' ', start);
    if (start == std::string_view::npos)
        return 0;
    start = line.find_first_not_of(' ', start);
    if (start == std::string_view::npos)
        return 0;
    const EngineString piece(line.substr(start, line.find(' ', start) - start));
    return static_cast<int32_t>(std::strtol(piece.c_str(), nullptr, 10));
}
} // namespace

RestResponseState ParseRestResponse(const char* headerText, const char* errorText, int64_t statusCode,
                                    WWWRestHeaderMap& headers, int32_t& code)
{
    int32_t lineCode = 0;
    bool headerSeen = false;
    std::string_view text = headerText != nullptr ? headerText : "";
    while (!text.empty())
    {
        const size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
        // The transport's lines may end in carriage returns, which are no part of the value: sent
        // back (an entity tag as "If-None-Match") it would make a different header.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (!headerSeen && line.substr(0, 4) == "HTTP")
        {
            lineCode = StatusLineCode(line);
            continue;
        }
        const size_t separator = line.find(": ");
        if (line.size() < 2 || separator == std::string_view::npos)
            continue;
        EngineString name(line.substr(0, separator));
        for (char& c : name)
            c = UpperAscii(c);
        headers[name] = EngineString(line.substr(separator + 2));
        headerSeen = true;
    }
    if (statusCode > 0)
        code = static_cast<int32_t>(statusCode);
    else if (errorText != nullptr && errorText[0] != '\0')
        code = static_cast<int32_t>(std::strtol(errorText, nullptr, 10));
    else
        code = lineCode != 0 ? lineCode : 200;
    return code >= 200 && code <= 204 ? kRestResponseSuccess : kRestResponseFailure;
}
} // namespace TessalyEngine::CloudWebService
