#include "Runtime/Core/Math/HalfPrecisionTables.h"

#include <cpuid.h>
#include <immintrin.h>

// Everything below is compiled for AVX and F16C and reached only where ProcessorHasF16c. The header is
// included first so that no inline function shared with other files is compiled for the wider set.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx,f16c"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx,f16c")
#endif

namespace halfprecisiontablesdetail
{
namespace
{
// Eight halves by the processor's conversion, truncating as the table does, or false when one of the
// floats is NaN: the processor would quieten a signalling NaN, the table keeps its payload as it is.
// Truncation alone stops at the largest half (65504); the table makes magnitudes from 65536 up
// infinite, so they are made infinite first, which every rounding keeps.
inline bool EightHalvesF16c(const float* from, uint16_t* to)
{
    const __m256 x = _mm256_loadu_ps(from);
    if (_mm256_movemask_ps(_mm256_cmp_ps(x, x, _CMP_UNORD_Q)) != 0)
        return false;
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    const __m256 large = _mm256_cmp_ps(_mm256_andnot_ps(signBit, x), _mm256_set1_ps(65536.0f), _CMP_GE_OQ);
    const __m256 infinite = _mm256_or_ps(_mm256_and_ps(x, signBit), _mm256_set1_ps(__builtin_inff()));
    // Selected by masks: g++ turns a blend on a comparison into one branch per lane.
    const __m256 y = _mm256_or_ps(_mm256_andnot_ps(large, x), _mm256_and_ps(large, infinite));
    const __m128i halves = _mm256_cvtps_ph(y, _MM_FROUND_TO_ZERO);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), halves);
    return true;
}
} // namespace
} // namespace halfprecisiontablesdetail

void FloatsToHalvesByTableF16c(const float* from, uint16_t* to, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        if (!halfprecisiontablesdetail::EightHalvesF16c(from + i, to + i))
            for (size_t k = i; k < i + 8; ++k)
                to[k] = FloatToHalfByTable(from[k]);
    for (; i < count; ++i)
        to[i] = FloatToHalfByTable(from[i]);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool ProcessorHasF16c()
{
    // The compiler's cpuid query for AVX also checks that the system saves the wide registers. Not every
    // compiler's query knows F16C, so that bit is read from cpuid itself.
    static const bool supported = []
    {
        __builtin_cpu_init();
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        return __builtin_cpu_supports("avx") && __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_F16C) != 0;
    }();
    return supported;
}
