#include "Runtime/Core/Utilities/NumberParsing.h"

#include <cstdlib>

namespace numberparsingdetail
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c)
{
    if (c <= '9')
        return c - '0';
    if (c <= 'Z')
        return c - 'A' + 10;
    return c - 'a' + 10;
}
} // namespace numberparsingdetail

int64_t ParseDecimalInt(const char* text)
{
    return std::atol(text);
}

uint64_t ParseUInt64(const char* text)
{
    return std::strtoull(text, nullptr, 10);
}

float ParseFloat(const char* text, size_t* consumed)
{
    const char* cursor = text;
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
    {
        negative = *cursor == '-';
        ++cursor;
    }
    double value = 0.0;
    while (numberparsingdetail::IsDigit(*cursor))
        value = value * 10.0 + (*cursor++ - '0');
    if (*cursor == '.')
    {
        ++cursor;
        double weight = 0.1;
        while (numberparsingdetail::IsDigit(*cursor))
        {
            value += (*cursor++ - '0') * weight;
            weight *= 0.1;
        }
    }
    if (consumed != nullptr)
        *consumed = static_cast<size_t>(cursor - text);
    return static_cast<float>(negative ? -value : value);
}

void HexToBytes(const char* hex, size_t count, void* out)
{
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i)
    {
        const int high = numberparsingdetail::HexDigitValue(hex[2 * i]);
        const int low = numberparsingdetail::HexDigitValue(hex[2 * i + 1]);
        bytes[i] = static_cast<unsigned char>((high << 4) | low);
    }
}
