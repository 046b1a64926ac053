#include "Runtime/Core/Math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace gradient
{
constexpr float kTimeScale = 1.0f / 65535.0f;

// Counts come from serialized data and may claim more keys than there is room for.
int KeyCount(uint8_t stored)
{
    return std::min<int>(stored, Gradient::kMaxKeys);
}

int QuantiseTime(float time)
{
    const float scaled = time * 65535.0f + 0.5f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 65535.0f)
        return 65535;
    return static_cast<int>(scaled);
}

// One channel group (colour or alpha) at a quantised time: the key index pair and the blend weight of
// the second key.
struct KeySpan
{
    int first;
    int second;
    float weight;
};

KeySpan FindKeys(const uint16_t* keyTimes, int count, int mode, int time)
{
    // Not std::clamp: keys loaded out of order would give it a low bound above the high one.
    time = std::min<int>(std::max<int>(time, keyTimes[0]), keyTimes[count - 1]);
    int next = 0;
    while (next < count - 1 && keyTimes[next] < time)
        ++next;
    if (mode == kGradientModeFixed || next == 0)
        return {next, next, 0.0f};
    const int previous = next - 1;
    const int span = keyTimes[next] - keyTimes[previous];
    if (span <= 0)
        return {next, next, 0.0f};
    return {previous, next, static_cast<float>(time - keyTimes[previous]) / static_cast<float>(span)};
}

uint8_t Blend(uint8_t from, uint8_t to, float weight)
{
    return static_cast<uint8_t>(static_cast<float>(from) +
                                (static_cast<float>(to) - static_cast<float>(from)) * weight + 0.5f);
}

ColorRGBA32 Evaluate(const Gradient& g, float time)
{
    ColorRGBA32 color(255, 255, 255, 255);
    const int quantised = QuantiseTime(time);
    const int colorCount = KeyCount(g.m_NumColorKeys);
    if (colorCount >= 2)
    {
        const KeySpan span = FindKeys(g.m_ColorTimes, colorCount, g.m_Mode, quantised);
        const ColorRGBA32& k0 = g.m_Keys[span.first];
        const ColorRGBA32& k1 = g.m_Keys[span.second];
        color.r = Blend(k0.r, k1.r, span.weight);
        color.g = Blend(k0.g, k1.g, span.weight);
        color.b = Blend(k0.b, k1.b, span.weight);
    }
    const int alphaCount = KeyCount(g.m_NumAlphaKeys);
    if (alphaCount >= 2)
    {
        const KeySpan span = FindKeys(g.m_AlphaTimes, alphaCount, g.m_Mode, quantised);
        color.a = Blend(g.m_Keys[span.first].a, g.m_Keys[span.second].a, span.weight);
    }
    return color;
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

void ConstructGradientInPlace(void* memory)
{
    new (memory) Gradient();
}

void DestroyTrivialInPlace(void*) {}

void EvaluateGradient4(const Gradient& gradient, const float times[4], ColorRGBA32 out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = gradient::Evaluate(gradient, times[i]);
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
