#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// IEEE 754 binary16 conversion. Half to float is one lookup; float to half uses an exponent table for
// the values that map to normal halves and the full converter for everything else (zero, subnormal
// results, overflow, infinities and NaNs). Both tables are filled once, before the first use.
struct HalfConversionTables
{
    uint32_t halfToFloat[65536];
    uint16_t exponentTable[512];

    static const HalfConversionTables& Get();
};

// Full float-bits to half-bits converter; rounds half up at the first dropped bit.
uint16_t FloatToHalf(uint32_t floatBits);

inline float HalfToFloat(uint16_t half)
{
    float result;
    std::memcpy(&result, &HalfConversionTables::Get().halfToFloat[half], sizeof(result));
    return result;
}

// The floats HalfToFloat gives, for a run of halves: eight at a time by arithmetic, the rest by table.
void HalvesToFloats(const uint16_t* from, float* to, size_t count);

// The conversion callers use: zero (of either sign) gives 0, normal results come from the table.
inline uint16_t FloatToHalfFast(float value)
{
    if (value == 0.0f)
        return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint16_t entry = HalfConversionTables::Get().exponentTable[bits >> 23];
    if (entry != 0)
        return static_cast<uint16_t>(entry + (((bits & 0x007FFFFFu) + 0x1000u) >> 13));
    return FloatToHalf(bits);
}
