#include "Runtime/Core/Math/HalfPrecisionTables.h"

#include <bit>
#include <emmintrin.h>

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

// Eight halves, or false when one of the floats is NaN (their payloads take the table). Normal halves
// are the float's bits shifted less the difference of the exponent biases, with magnitudes from 65536 up
// (infinity too) clamped to 65536, whose bits give infinity. Below them (subnormal halves and the values
// that flush to zero) the half counts whole steps of 2^-24, so truncating |x| * 2^24 gives it. The
// larger of the two, as signed 16-bit numbers, is the half: below the normal range the first is negative
// (or, just below it, smaller), and from it up the second stops at 1024, the first normal half.
bool EightHalves(const float* from, uint16_t* to)
{
    const __m128 low = _mm_loadu_ps(from);
    const __m128 high = _mm_loadu_ps(from + 4);
    if (_mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(low, low), _mm_cmpunord_ps(high, high))) != 0)
        return false;
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 magnitudes[2] = {_mm_and_ps(low, noSign), _mm_and_ps(high, noSign)};
    __m128i normal[2];
    __m128i small[2];
    for (int i = 0; i < 2; ++i)
    {
        const __m128i clamped = _mm_castps_si128(_mm_min_ps(magnitudes[i], _mm_set1_ps(65536.0f)));
        normal[i] = _mm_sub_epi32(_mm_srli_epi32(clamped, 13), _mm_set1_epi32(112 << 10));
        small[i] = _mm_cvttps_epi32(
            _mm_mul_ps(_mm_min_ps(magnitudes[i], _mm_set1_ps(1.0f / 16384.0f)), _mm_set1_ps(16777216.0f)));
    }
    // Both packs saturate only what the larger one leaves out; the shifted sign words are in range.
    const __m128i halves = _mm_max_epi16(_mm_packs_epi32(normal[0], normal[1]), _mm_packs_epi32(small[0], small[1]));
    const __m128i signs = _mm_and_si128(
        _mm_packs_epi32(_mm_srai_epi32(_mm_castps_si128(low), 16), _mm_srai_epi32(_mm_castps_si128(high), 16)),
        _mm_set1_epi16(static_cast<short>(0x8000)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(halves, signs));
    return true;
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

void FloatsToHalvesByTableSse2(const float* from, uint16_t* to, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        if (!halfprecisiontablesdetail::EightHalves(from + i, to + i))
            for (size_t k = i; k < i + 8; ++k)
                to[k] = FloatToHalfByTable(from[k]);
    for (; i < count; ++i)
        to[i] = FloatToHalfByTable(from[i]);
}

void FloatsToHalvesByTable(const float* from, uint16_t* to, size_t count)
{
    static const auto body = ProcessorHasF16c() ? &FloatsToHalvesByTableF16c : &FloatsToHalvesByTableSse2;
    body(from, to, count);
}
