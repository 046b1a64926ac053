#include "Runtime/Core/Math/HalfConversion.h"

#include <emmintrin.h>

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

// Four halves' floats. A half's exponent and mantissa moved to the float's places make a float 2^112
// times too small, normal or subnormal, so one exact product rescales both; infinities and NaNs take
// the float's top exponent instead.
__m128 FourFloats(__m128i halves)
{
    const __m128i magnitude = _mm_and_si128(halves, _mm_set1_epi32(0x7FFF));
    const __m128i shifted = _mm_slli_epi32(magnitude, 13);
    const __m128i finite = _mm_castps_si128(_mm_mul_ps(_mm_castsi128_ps(shifted), _mm_set1_ps(0x1p112f)));
    const __m128i special = _mm_cmpgt_epi32(magnitude, _mm_set1_epi32(0x7BFF));
    const __m128i infiniteOrNaN = _mm_or_si128(shifted, _mm_set1_epi32(0x7F800000));
    const __m128i bits = _mm_or_si128(_mm_andnot_si128(special, finite), _mm_and_si128(special, infiniteOrNaN));
    const __m128i sign = _mm_slli_epi32(_mm_and_si128(halves, _mm_set1_epi32(0x8000)), 16);
    return _mm_castsi128_ps(_mm_or_si128(bits, sign));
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

void HalvesToFloats(const uint16_t* from, float* to, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_ps(to + i, halfconversiondetail::FourFloats(_mm_unpacklo_epi16(eight, zero)));
        _mm_storeu_ps(to + i + 4, halfconversiondetail::FourFloats(_mm_unpackhi_epi16(eight, zero)));
    }
    for (; i < count; ++i)
        to[i] = HalfToFloat(from[i]);
}
