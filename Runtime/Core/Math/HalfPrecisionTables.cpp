#include "Runtime/Core/Math/HalfPrecisionTables.h"

#include <bit>

namespace halfprecisiontablesdetail
{
constexpr HalfPrecisionTables Build()
{
    HalfPrecisionTables tables{};
    for (int i = 0; i < 256; ++i)
    {
        const int e = i - 127;
        if (e < -24)
        {
            tables.base[i] = 0;
            tables.shift[i] = 24;
        }
        else if (e < -14)
        {
            tables.base[i] = static_cast<uint16_t>(0x400 >> (-e - 14));
            tables.shift[i] = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15)
        {
            tables.base[i] = static_cast<uint16_t>((e + 15) << 10);
            tables.shift[i] = 13;
        }
        else if (e < 128)
        {
            tables.base[i] = 0x7C00;
            tables.shift[i] = 24;
        }
        else
        {
            tables.base[i] = 0x7C00;
            tables.shift[i] = 13;
        }
    }
    return tables;
}
} // namespace halfprecisiontablesdetail

constinit const HalfPrecisionTables kHalfPrecisionTables = halfprecisiontablesdetail::Build();

uint16_t FloatToHalfByTable(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    const uint32_t mantissa = bits & 0x7FFFFF;
    const uint32_t sign = (bits >> 16) & 0x8000;
    return static_cast<uint16_t>(
        sign | (kHalfPrecisionTables.base[exponent] + (mantissa >> kHalfPrecisionTables.shift[exponent])));
}
