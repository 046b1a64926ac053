#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"

namespace
{
// Red at the start to blue at the end, fading out.
Gradient RedToBlue()
{
    Gradient gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 0, 255, 0);
    return gradient;
}

ColorRGBA32 At(const Gradient& gradient, float t)
{
    const float times[4] = {t, t, t, t};
    ColorRGBA32 colors[4];
    EvaluateGradient4(gradient, times, colors);
    return colors[0];
}
} // namespace

TEST(MinMaxGradient, DefaultIsOpaqueWhiteInEveryMode)
{
    MinMaxGradient value;
    for (int16_t state = 0; state <= 4; ++state)
    {
        value.minMaxState = static_cast<MinMaxGradientState>(state);
        EXPECT_EQ(value.Evaluate(0.3f, 0.6f), ColorRGBA32(255, 255, 255, 255)) << state;
    }
}

TEST(MinMaxGradient, EachModeReadsItsColoursOrGradientsAtTimeOrRandomFactor)
{
    MinMaxGradient value;
    value.maxGradient = RedToBlue();
    value.minGradient.m_Keys[0] = value.minGradient.m_Keys[1] = ColorRGBA32(0, 100, 0, 255);
    value.minColor = ColorRGBA32(0, 0, 0, 0);
    value.maxColor = ColorRGBA32(200, 100, 50, 255);
    const float t = 0.25f;
    const float r = 0.75f;
    struct Case
    {
        int16_t state;
        ColorRGBA32 expected;
    };
    const Case cases[] = {
        {kMinMaxGradientColor, value.maxColor},
        {kMinMaxGradientGradient, At(value.maxGradient, t)},
        {kMinMaxGradientRandomBetweenColors, ParticleColorLerp(value.minColor, value.maxColor, r)},
        {kMinMaxGradientRandomBetweenGradients,
         ParticleColorLerp(At(value.minGradient, t), At(value.maxGradient, t), r)},
        {kMinMaxGradientRandomColor, At(value.maxGradient, r)},
        // Unknown states read as a random colour.
        {9, At(value.maxGradient, r)},
    };
    for (const Case& c : cases)
    {
        value.minMaxState = static_cast<MinMaxGradientState>(c.state);
        EXPECT_EQ(value.Evaluate(t, r), c.expected) << c.state;
    }
    EXPECT_NE(At(value.maxGradient, t), At(value.maxGradient, r));
}

TEST(MinMaxGradient, SamplesTheLowerGradientOnlyBetweenGradients)
{
    MinMaxGradient value;
    value.maxGradient = RedToBlue();
    SampledGradient upper{};
    SampledGradient lower{};
    value.minMaxState = kMinMaxGradientGradient;
    value.BuildSampled(upper, lower);
    EXPECT_EQ(upper.m_Colors[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(lower.m_SampleCount, 0);
    value.minMaxState = kMinMaxGradientRandomBetweenGradients;
    value.BuildSampled(upper, lower);
    EXPECT_GT(lower.m_SampleCount, 0);
    EXPECT_EQ(lower.m_Colors[0], ColorRGBA32(255, 255, 255, 255));
}
