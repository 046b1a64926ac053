#include "Runtime/Core/Math/ColorParsing.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Core/Utilities/NumberParsing.h"
#include "Runtime/Core/Utilities/StringComparison.h"

namespace colorparsing
{
struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace colorparsing

bool ParseHtmlColor(const char* text, ColorRGBA32& out)
{
    out = ColorRGBA32(255, 255, 255, 255);
    if (text == nullptr)
        return false;

    if (text[0] != '#')
    {
        for (const colorparsing::NamedColor& named : colorparsing::kNamedColors)
        {
            if (CompareIgnoreCaseAscii(text, named.name) == 0)
            {
                out = named.color;
                return true;
            }
        }
        return false;
    }

    const size_t length = std::strlen(text);
    if (length < 2 || length > 9)
        return false;
    for (size_t i = 1; i < length; ++i)
        if (!colorparsing::IsHexDigit(text[i]))
            return false;

    char digits[8];
    size_t digitCount;
    if (length == 4 || length == 5)
    {
        digitCount = (length - 1) * 2;
        for (size_t i = 1; i < length; ++i)
            digits[(i - 1) * 2] = digits[(i - 1) * 2 + 1] = text[i];
    }
    else if (length == 7 || length == 9)
    {
        digitCount = length - 1;
        std::memcpy(digits, text + 1, digitCount);
    }
    else
    {
        return false;
    }

    uint8_t bytes[4] = {0, 0, 0, 255};
    HexToBytes(digits, digitCount / 2, bytes);
    out = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
