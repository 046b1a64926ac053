#include "Runtime/Core/Math/HalfConversion.h"

namespace halfconversiondetail
{
uint32_t HalfBitsToFloatBits(uint32_t half)
{
    const uint32_t sign = (half >> 15) << 31;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    if (exponent == 31)
        return sign | 0x7F800000u | (mantissa << 13);
    if (exponent != 0)
        return sign | ((exponent + 112) << 23) | (mantissa << 13);
    if (mantissa == 0)
        return sign;
    int32_t normalized = 1;
    while ((mantissa & 0x400) == 0)
    {
        mantissa <<= 1;
        normalized--;
    }
    return sign | (static_cast<uint32_t>(normalized + 112) << 23) | ((mantissa & 0x3FF) << 13);
}

HalfConversionTables* BuildTables()
{
    static HalfConversionTables tables;
    for (uint32_t half = 0; half < 65536; half++)
        tables.halfToFloat[half] = HalfBitsToFloatBits(half);
    for (uint32_t index = 0; index < 512; index++)
    {
        const uint32_t exponent = index & 0xFF;
        uint16_t entry = 0;
        if (exponent >= 113 && exponent <= 141)
            entry = static_cast<uint16_t>(((exponent - 112) << 10) | ((index & 0x100) != 0 ? 0x8000 : 0));
        tables.exponentTable[index] = entry;
    }
    return &tables;
}

// Filled during static initialisation; Get() also covers callers in earlier static initialisers.
const HalfConversionTables& s_FilledAtStartup = HalfConversionTables::Get();
} // namespace halfconversiondetail

const HalfConversionTables& HalfConversionTables::Get()
{
    static const HalfConversionTables* const tables = halfconversiondetail::BuildTables();
    return *tables;
}

uint16_t FloatToHalf(uint32_t floatBits)
{
    const uint32_t sign = (floatBits >> 16) & 0x8000;
    const int32_t floatExponent = static_cast<int32_t>((floatBits >> 23) & 0xFF);
    int32_t exponent = floatExponent - 112;
    uint32_t mantissa = floatBits & 0x007FFFFF;

    if (exponent <= 0)
    {
        if (exponent < -10)
            return 0;
        mantissa = (mantissa | 0x00800000u) >> (113 - floatExponent);
        if ((mantissa & 0x1000) != 0)
            mantissa += 0x2000;
        return static_cast<uint16_t>(sign | (mantissa >> 13));
    }
    if (floatExponent == 255)
    {
        if (mantissa == 0)
            return static_cast<uint16_t>(sign | 0x7C00);
        return static_cast<uint16_t>(sign | 0x7C00 | (mantissa >> 13));
    }
    if ((mantissa & 0x1000) != 0)
    {
        mantissa += 0x2000;
        if ((mantissa & 0x00800000u) != 0)
        {
            mantissa = 0;
            exponent++;
        }
    }
    if (exponent > 30)
    {
        // Raises the processor's overflow condition, as a hardware conversion would.
        volatile float overflow = 1e10f;
        for (int i = 0; i < 10; i++)
            overflow = overflow * overflow;
        return static_cast<uint16_t>(sign | 0x7C00);
    }
    return static_cast<uint16_t>(sign | (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13));
}
