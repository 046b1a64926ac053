#include "Runtime/Serialize/Json/Utf8Sanitizer.h"

#include <cstdint>

namespace
{
// Length of the valid sequence at text[0], or 0.
size_t ValidSequenceLength(const unsigned char* text, size_t available)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    size_t length;
    uint32_t minimum;
    uint32_t codePoint;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    }
    else
    {
        return 0;
    }
    if (available < length)
        return 0;
    for (size_t i = 1; i < length; i++)
    {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

bool IsValidUtf8(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;)
    {
        const size_t step = ValidSequenceLength(bytes + i, length - i);
        if (step == 0)
            return false;
        i += step;
    }
    return true;
}

std::string SanitizeUtf8(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::string result;
    result.reserve(length + 8);
    for (size_t i = 0; i < length;)
    {
        const size_t step = ValidSequenceLength(bytes + i, length - i);
        if (step == 0)
        {
            result.append("\xEF\xBF\xBD");
            i++;
        }
        else
        {
            result.append(text + i, step);
            i += step;
        }
    }
    return result;
}
