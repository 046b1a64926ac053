#include "Runtime/Core/Math/Gradient.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace gradient
{
constexpr float kTimeScale = 1.0f / 65535.0f;
constexpr float kMinimumSegment = 0.00001f;

// Counts come from serialized data and may claim more keys than there is room for.
int KeyCount(uint8_t stored)
{
    return std::min<int>(stored, Gradient::kMaxKeys);
}

bool AllLanes(__m128 mask)
{
    return _mm_movemask_ps(mask) == 0xF;
}

// Lanes set in mask take b, the others keep a.
__m128 Select(__m128 a, __m128 b, __m128 mask)
{
    return _mm_or_ps(_mm_andnot_ps(mask, a), _mm_and_ps(mask, b));
}

__m128i Select(__m128i a, __m128i b, __m128 mask)
{
    const __m128i m = _mm_castps_si128(mask);
    return _mm_or_si128(_mm_andnot_si128(m, a), _mm_and_si128(m, b));
}

__m128 KeyTime(const uint16_t* times, int index)
{
    return _mm_set1_ps(static_cast<float>(times[index]));
}

__m128i KeyBytes(const ColorRGBA32* keys, int index)
{
    uint32_t packed;
    std::memcpy(&packed, &keys[index], sizeof(packed));
    return _mm_set1_epi32(static_cast<int32_t>(packed));
}

// Keys loaded out of order may put the first time above the last: max then min, not a clamp that
// assumes an ordered range. A NaN time takes the first key's time.
__m128 ClampToKeys(__m128 scaled, const uint16_t* times, int count)
{
    return _mm_min_ps(_mm_max_ps(scaled, KeyTime(times, 0)), KeyTime(times, count - 1));
}

// Every byte of c0 + floor(((c1 - c0) * factor + 128) / 256), written as
// (c0 * (256 - factor) + c1 * factor + 128) / 256, which stays within unsigned 16 bits.
__m128i BlendBytes(__m128i from, __m128i to, __m128i factor)
{
    const __m128i zero = _mm_setzero_si128();
    // The factor of lanes 0 and 1, then of lanes 2 and 3, repeated over each lane's four bytes.
    const __m128i factor16 = _mm_packs_epi32(factor, factor);
    const __m128i factorLow = _mm_unpacklo_epi16(factor16, factor16);
    const __m128i low = _mm_unpacklo_epi32(factorLow, factorLow);
    const __m128i high = _mm_unpackhi_epi32(factorLow, factorLow);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i round = _mm_set1_epi16(128);
    auto half = [&](__m128i c0, __m128i c1, __m128i f)
    {
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c0, _mm_sub_epi16(full, f)), _mm_mullo_epi16(c1, f)), round);
        return _mm_srli_epi16(sum, 8);
    };
    const __m128i lowHalf = half(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(to, zero), low);
    const __m128i highHalf = half(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(to, zero), high);
    return _mm_packus_epi16(lowHalf, highHalf);
}

// Keys in time order, as an editor keeps them. Then each lane's key is found by counting the keys
// before its time, with no branch on the times: four times in no order mispredict a search's exit
// far more often than the count costs.
//
// All eight stored times as floats (the array always has eight), and whether the first count are in
// order.
bool KeyTimesInOrder(const uint16_t* times, int count, float out[Gradient::kMaxKeys])
{
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(times));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_ps(out, _mm_cvtepi32_ps(_mm_unpacklo_epi16(stored, zero)));
    _mm_storeu_ps(out + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(stored, zero)));
    // Pair i saturates to zero exactly where times[i] <= times[i + 1]; two mask bits a pair.
    const __m128i pairs = _mm_subs_epu16(stored, _mm_srli_si128(stored, 2));
    const int inOrder = _mm_movemask_epi8(_mm_cmpeq_epi16(pairs, zero));
    const int needed = (1 << (2 * (count - 1))) - 1;
    return (inOrder & needed) == needed;
}

// Per lane, first plus the number of keys first..last whose time lies before the lane's.
__m128i IndexAfterKeysBefore(const float* keyTimes, int first, int last, __m128 t)
{
    __m128i index = _mm_set1_epi32(first);
    for (int j = first; j <= last; ++j)
        index = _mm_sub_epi32(index, _mm_castps_si128(_mm_cmplt_ps(_mm_load1_ps(&keyTimes[j]), t)));
    return index;
}

// The key times and key bytes at four lanes' indices, offset by offset.
__m128 KeyTimesAt(const float* keyTimes, const int32_t index[4], int offset)
{
    return _mm_setr_ps(keyTimes[index[0] + offset], keyTimes[index[1] + offset], keyTimes[index[2] + offset],
                       keyTimes[index[3] + offset]);
}

__m128i KeyBytesAt(const ColorRGBA32* keys, const int32_t index[4], int offset)
{
    uint32_t packed[4];
    for (int lane = 0; lane < 4; ++lane)
        std::memcpy(&packed[lane], &keys[index[lane] + offset], sizeof(uint32_t));
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(packed));
}

// The blend of the segment that ends at each lane's next key, as both paths below find it.
__m128i BlendSegment(__m128 t, __m128 previousTime, __m128 nextTime, __m128i previousKey, __m128i nextKey)
{
    const __m128 span = _mm_max_ps(_mm_sub_ps(nextTime, previousTime), _mm_set1_ps(kMinimumSegment));
    const __m128 fraction = _mm_min_ps(_mm_div_ps(_mm_sub_ps(t, previousTime), span), _mm_set1_ps(1.0f));
    const __m128i truncated = _mm_cvttps_epi32(_mm_mul_ps(fraction, _mm_set1_ps(255.0f)));
    // Keys out of order can put a time before its segment; the factor never goes below 0.
    const __m128i factor = _mm_and_si128(truncated, _mm_cmpgt_epi32(truncated, _mm_setzero_si128()));
    return BlendBytes(previousKey, nextKey, factor);
}

// One part (colour or alpha) of the gradient at four scaled times, all four bytes of the keys.
__m128i EvaluateBlend(const ColorRGBA32* keys, const uint16_t* times, int count, __m128 scaled)
{
    const __m128 t = ClampToKeys(scaled, times, count);
    float keyTimes[Gradient::kMaxKeys];
    if (KeyTimesInOrder(times, count, keyTimes))
    {
        // The segment ends at the first key from 1 on whose time is not before the lane's: one past
        // the inner keys before it. The last key's time is never before it, once clamped.
        alignas(16) int32_t next[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(next), IndexAfterKeysBefore(keyTimes, 1, count - 2, t));
        return BlendSegment(t, KeyTimesAt(keyTimes, next, -1), KeyTimesAt(keyTimes, next, 0),
                            KeyBytesAt(keys, next, -1), KeyBytesAt(keys, next, 0));
    }
    int j = 1;
    while (j < count - 1 && AllLanes(_mm_cmpgt_ps(t, KeyTime(times, j))))
        ++j;
    // Lanes that never find a segment (only a NaN can) keep the last one.
    __m128 previousTime = KeyTime(times, count - 2);
    __m128 nextTime = KeyTime(times, count - 1);
    __m128i previousKey = KeyBytes(keys, count - 2);
    __m128i nextKey = KeyBytes(keys, count - 1);
    __m128 found = _mm_setzero_ps();
    for (; j < count && !AllLanes(found); ++j)
    {
        const __m128 here = _mm_andnot_ps(found, _mm_cmpge_ps(KeyTime(times, j), t));
        previousTime = Select(previousTime, KeyTime(times, j - 1), here);
        nextTime = Select(nextTime, KeyTime(times, j), here);
        previousKey = Select(previousKey, KeyBytes(keys, j - 1), here);
        nextKey = Select(nextKey, KeyBytes(keys, j), here);
        found = _mm_or_ps(found, here);
    }
    return BlendSegment(t, previousTime, nextTime, previousKey, nextKey);
}

__m128i EvaluateFixed(const ColorRGBA32* keys, const uint16_t* times, int count, __m128 scaled)
{
    const __m128 t = ClampToKeys(scaled, times, count);
    float keyTimes[Gradient::kMaxKeys];
    if (KeyTimesInOrder(times, count, keyTimes))
    {
        // The first key whose time is not before the lane's: the number of keys before it.
        alignas(16) int32_t key[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(key), IndexAfterKeysBefore(keyTimes, 0, count - 2, t));
        return KeyBytesAt(keys, key, 0);
    }
    int j = 0;
    while (j < count - 1 && AllLanes(_mm_cmpgt_ps(t, KeyTime(times, j))))
        ++j;
    __m128i key = KeyBytes(keys, count - 1);
    __m128 found = _mm_setzero_ps();
    for (; j < count && !AllLanes(found); ++j)
    {
        const __m128 here = _mm_andnot_ps(found, _mm_cmpge_ps(KeyTime(times, j), t));
        key = Select(key, KeyBytes(keys, j), here);
        found = _mm_or_ps(found, here);
    }
    return key;
}

__m128i EvaluatePart(const Gradient& g, const uint16_t* times, int count, __m128 scaled)
{
    return g.m_Mode == kGradientModeBlend ? EvaluateBlend(g.m_Keys, times, count, scaled)
                                          : EvaluateFixed(g.m_Keys, times, count, scaled);
}
} // namespace gradient

Gradient::Gradient()
    : m_Keys{}, m_ColorTimes{}, m_AlphaTimes{}, m_NumColorKeys(2), m_NumAlphaKeys(2), m_Mode(kGradientModeBlend)
{
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = kEndTime;
    m_AlphaTimes[1] = kEndTime;
}

void Gradient::EnsureTwoColorKeys()
{
    if (m_NumColorKeys >= 2)
        return;
    m_NumColorKeys = 2;
    m_Keys[1].r = m_Keys[0].r;
    m_Keys[1].g = m_Keys[0].g;
    m_Keys[1].b = m_Keys[0].b;
    m_ColorTimes[0] = 0;
    m_ColorTimes[1] = kEndTime;
}

void Gradient::EnsureTwoAlphaKeys()
{
    if (m_NumAlphaKeys >= 2)
        return;
    m_NumAlphaKeys = 2;
    m_Keys[1].a = m_Keys[0].a;
    m_AlphaTimes[0] = 0;
    m_AlphaTimes[1] = kEndTime;
}

void Gradient::FixUpLoadedKeyCounts()
{
    m_NumColorKeys = static_cast<uint8_t>(gradient::KeyCount(m_NumColorKeys));
    m_NumAlphaKeys = static_cast<uint8_t>(gradient::KeyCount(m_NumAlphaKeys));
    EnsureTwoColorKeys();
    EnsureTwoAlphaKeys();
}

void ConstructGradientInPlace(void* memory)
{
    new (memory) Gradient();
}

void DestroyTrivialInPlace(void*) {}

void EvaluateGradient4(const Gradient& gradient, const float times[4], ColorRGBA32 out[4])
{
    using namespace gradient;
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(times), _mm_set1_ps(65535.0f)), _mm_set1_ps(0.5f));
    const int colorCount = KeyCount(gradient.m_NumColorKeys);
    const int alphaCount = KeyCount(gradient.m_NumAlphaKeys);
    __m128i color = _mm_set1_epi32(-1);
    if (colorCount >= 2)
        color = EvaluatePart(gradient, gradient.m_ColorTimes, colorCount, scaled);
    if (alphaCount >= 2)
    {
        const __m128i alpha = EvaluatePart(gradient, gradient.m_AlphaTimes, alphaCount, scaled);
        const __m128i alphaByte = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
        color = _mm_or_si128(_mm_andnot_si128(alphaByte, color), _mm_and_si128(alphaByte, alpha));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), color);
}

void BuildSampledGradient(const Gradient& g, SampledGradient& out)
{
    float times[SampledGradient::kMaxSamples];
    int count = 0;
    for (int i = 0; i < gradient::KeyCount(g.m_NumColorKeys); ++i)
        times[count++] = static_cast<float>(g.m_ColorTimes[i]) * gradient::kTimeScale;
    for (int i = 0; i < gradient::KeyCount(g.m_NumAlphaKeys); ++i)
        times[count++] = static_cast<float>(g.m_AlphaTimes[i]) * gradient::kTimeScale;

    for (int i = 0; i < count; ++i)
    {
        int j = i + 1;
        while (j < count)
        {
            if (times[j] == times[i])
                times[j] = times[--count];
            else
                ++j;
        }
    }

    // A fixed gradient steps at its keys; sampling just before each key catches the step's colour.
    if (g.m_Mode == kGradientModeFixed)
        for (int i = 0; i < count; ++i)
            times[i] -= gradient::kTimeScale;

    if (count < 2)
    {
        times[count++] = 1.0f;
    }
    else
    {
        std::sort(times, times + count);
        if (count < SampledGradient::kMaxSamples)
            times[count++] = 1.0f;
        else
            times[count - 1] = 1.0f;
    }
    out.m_SampleCount = count;

    int padded = count;
    while (padded % 4 != 0)
        times[padded++] = 1.0f;

    for (int i = 0; i < padded; i += 4)
        EvaluateGradient4(g, times + i, out.m_Colors + i);
    for (int i = 0; i < SampledGradient::kMaxSamples; ++i)
        out.m_Times[i] = i < padded ? times[i] : 1.0f;
    out.m_InvTimeSteps[0] = 0.0f;
    for (int i = 1; i < SampledGradient::kMaxSamples; ++i)
    {
        const float step = out.m_Times[i] - out.m_Times[i - 1];
        out.m_InvTimeSteps[i] = step > 0.0f ? 1.0f / step : 0.0f;
    }
    for (int i = padded; i < SampledGradient::kMaxSamples; ++i)
        out.m_Colors[i] = out.m_Colors[padded - 1];
}
