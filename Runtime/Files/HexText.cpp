#include "Runtime/Files/HexText.h"

namespace hextextdetail
{
constexpr char kDigits[] = "0123456789abcdef";
}

EngineString FormatHash128Hex(const uint8_t (&hash)[16])
{
    char text[32];
    for (int i = 0; i < 16; i++)
    {
        text[i * 2] = hextextdetail::kDigits[hash[i] >> 4];
        text[i * 2 + 1] = hextextdetail::kDigits[hash[i] & 0xF];
    }
    return EngineString(text, sizeof(text));
}

EngineString FormatUUIDHex(const uint8_t (&uuid)[16])
{
    char text[32];
    for (int word = 0; word < 4; word++)
    {
        const uint32_t value = static_cast<uint32_t>(uuid[word * 4]) | static_cast<uint32_t>(uuid[word * 4 + 1]) << 8 |
                               static_cast<uint32_t>(uuid[word * 4 + 2]) << 16 |
                               static_cast<uint32_t>(uuid[word * 4 + 3]) << 24;
        for (int digit = 0; digit < 8; digit++)
            text[word * 8 + digit] = hextextdetail::kDigits[(value >> (28 - digit * 4)) & 0xF];
    }
    return EngineString(text, sizeof(text));
}
