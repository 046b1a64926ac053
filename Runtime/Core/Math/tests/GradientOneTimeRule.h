#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Math/Gradient.h"

// The gradient's rule one time at a time, in plain scalar code: the tests' expectation and the
// benchmark's reference for the four-way evaluation. A part takes the first key from the start (fixed)
// or from the second (blend) whose time is not before the clamped time, the last key if none is; a
// blend truncates its factor to 255ths and rounds each byte by 128/256.
inline ColorRGBA32 GradientPartOneTime(const Gradient& g, const uint16_t* keyTimes, int count, float time)
{
    const float scaled = time * 65535.0f + 0.5f;
    const float t =
        std::min(std::max(scaled, static_cast<float>(keyTimes[0])), static_cast<float>(keyTimes[count - 1]));
    int j = g.m_Mode == kGradientModeFixed ? 0 : 1;
    while (j < count - 1 && static_cast<float>(keyTimes[j]) < t)
        ++j;
    if (g.m_Mode == kGradientModeFixed)
        return g.m_Keys[j];
    const float previous = keyTimes[j - 1];
    const float span = std::max(static_cast<float>(keyTimes[j]) - previous, 0.00001f);
    const int factor = std::max(static_cast<int>(std::min((t - previous) / span, 1.0f) * 255.0f), 0);
    const uint8_t* c0 = &g.m_Keys[j - 1].r;
    const uint8_t* c1 = &g.m_Keys[j].r;
    uint8_t out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(c0[i] + (((c1[i] - c0[i]) * factor + 128) >> 8));
    return ColorRGBA32(out[0], out[1], out[2], out[3]);
}

// The colour from the colour keys, the alpha from the alpha keys (gradients of at least two of each).
inline ColorRGBA32 EvaluateGradientOneTime(const Gradient& g, float time)
{
    ColorRGBA32 color = GradientPartOneTime(g, g.m_ColorTimes, g.m_NumColorKeys, time);
    color.a = GradientPartOneTime(g, g.m_AlphaTimes, g.m_NumAlphaKeys, time).a;
    return color;
}
