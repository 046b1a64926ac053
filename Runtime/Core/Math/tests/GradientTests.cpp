#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Math/ColorParsing.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Services/ColorSpaceService.h"

namespace gradienttests
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

// Colour black → red over [0, 1]; alpha 0 → 200 over [0, 0.5].
Gradient MakeRamp(GradientMode mode)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    g.m_Keys[1] = ColorRGBA32(255, 0, 0, 200);
    g.m_ColorTimes[1] = 65535;
    g.m_AlphaTimes[1] = 32768;
    g.m_Mode = mode;
    return g;
}

TEST(Gradient, DefaultIsOpaqueWhiteAndConstructsInPlace)
{
    alignas(Gradient) unsigned char memory[sizeof(Gradient)];
    std::memset(memory, 0xAB, sizeof(memory));
    ConstructGradientInPlace(memory);
    const Gradient& g = *reinterpret_cast<const Gradient*>(memory);
    EXPECT_EQ(g.m_Keys[0], kWhite);
    EXPECT_EQ(g.m_Keys[1], kWhite);
    EXPECT_EQ(g.m_Keys[7], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
    EXPECT_EQ(g.m_AlphaTimes[1], 65535);
    EXPECT_EQ(g.m_ColorTimes[2], 0);
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_NumAlphaKeys, 2);
    EXPECT_EQ(g.m_Mode, kGradientModeBlend);
}

TEST(Gradient, EnsureTwoKeysRepairsOnlyShortKinds)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    g.m_ColorTimes[0] = 500;
    g.m_AlphaTimes[0] = 700;
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 0;

    Gradient untouched = g;
    untouched.m_NumColorKeys = 2;
    untouched.m_NumAlphaKeys = 2;
    const Gradient before = untouched;
    untouched.EnsureTwoColorKeys();
    untouched.EnsureTwoAlphaKeys();
    EXPECT_EQ(std::memcmp(&untouched, &before, sizeof(Gradient)), 0);

    g.EnsureTwoColorKeys();
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_Keys[1], ColorRGBA32(10, 20, 30, 4));
    EXPECT_EQ(g.m_ColorTimes[0], 0);
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
    EXPECT_EQ(g.m_AlphaTimes[0], 700);

    g.EnsureTwoAlphaKeys();
    EXPECT_EQ(g.m_NumAlphaKeys, 2);
    EXPECT_EQ(g.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(g.m_AlphaTimes[0], 0);
    EXPECT_EQ(g.m_AlphaTimes[1], 65535);
}

TEST(Gradient, EvaluateBlendsOrStepsAndClampsAtTheEnds)
{
    const float times[4] = {-1.0f, 0.25f, 0.75f, 2.0f};
    ColorRGBA32 out[4];

    EvaluateGradient4(MakeRamp(kGradientModeBlend), times, out);
    EXPECT_EQ(out[0], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(out[1], ColorRGBA32(64, 0, 0, 100));
    EXPECT_EQ(out[2], ColorRGBA32(191, 0, 0, 200));
    EXPECT_EQ(out[3], ColorRGBA32(255, 0, 0, 200));

    EvaluateGradient4(MakeRamp(kGradientModeFixed), times, out);
    EXPECT_EQ(out[0], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(out[1], ColorRGBA32(255, 0, 0, 200));
    EXPECT_EQ(out[3], ColorRGBA32(255, 0, 0, 200));

    // Too few keys of a kind leave that part white; counts beyond the eight slots are cut to eight.
    Gradient broken = MakeRamp(kGradientModeBlend);
    broken.m_NumColorKeys = 1;
    broken.m_NumAlphaKeys = 200;
    EvaluateGradient4(broken, times, out);
    EXPECT_EQ(out[1].r, 255);
    EXPECT_EQ(out[1].g, 255);
    EXPECT_EQ(out[1].b, 255);
}

TEST(Gradient, SampledDefaultBlendHasThreeSamples)
{
    SampledGradient sampled;
    BuildSampledGradient(Gradient(), sampled);
    EXPECT_EQ(sampled.m_SampleCount, 3);
    const float expected[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sampled.m_Times[i], expected[i]) << i;
        EXPECT_EQ(sampled.m_Colors[i], kWhite) << i;
    }
    EXPECT_EQ(sampled.m_InvTimeSteps[1], 1.0f);
    // Samples that share a time must not hand the evaluator an infinite step.
    EXPECT_EQ(sampled.m_InvTimeSteps[2], 0.0f);
}

TEST(Gradient, SampledTimesAreMergedSortedAndShiftedInFixedMode)
{
    Gradient g = MakeRamp(kGradientModeBlend);
    g.m_NumColorKeys = 3;
    g.m_ColorTimes[1] = 40000;
    g.m_ColorTimes[2] = 65535;
    g.m_Keys[2] = ColorRGBA32(0, 0, 255, 0);

    SampledGradient sampled;
    BuildSampledGradient(g, sampled);
    ASSERT_EQ(sampled.m_SampleCount, 5);
    const float expected[8] = {0.0f, 32768.0f / 65535.0f, 40000.0f / 65535.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(sampled.m_Times[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(sampled.m_InvTimeSteps[2], 1.0f / (expected[2] - expected[1]));
    EXPECT_EQ(sampled.m_Colors[2], ColorRGBA32(255, 0, 0, 200));
    EXPECT_EQ(sampled.m_Colors[3], ColorRGBA32(0, 0, 255, 200));

    g.m_Mode = kGradientModeFixed;
    BuildSampledGradient(g, sampled);
    ASSERT_EQ(sampled.m_SampleCount, 5);
    EXPECT_FLOAT_EQ(sampled.m_Times[2], 39999.0f / 65535.0f);
    // Just before its key a fixed gradient already shows that key's colour.
    EXPECT_EQ(sampled.m_Colors[2].r, 255);
    EXPECT_EQ(sampled.m_Colors[3], ColorRGBA32(0, 0, 255, 200));
}

TEST(Gradient, SampledNeverExceedsSixteen)
{
    Gradient g;
    g.m_NumColorKeys = 8;
    g.m_NumAlphaKeys = 8;
    for (int i = 0; i < 8; ++i)
    {
        g.m_ColorTimes[i] = static_cast<uint16_t>(1000 + i * 8000);
        g.m_AlphaTimes[i] = static_cast<uint16_t>(5000 + i * 8000);
    }
    SampledGradient sampled;
    BuildSampledGradient(g, sampled);
    EXPECT_EQ(sampled.m_SampleCount, 16);
    EXPECT_EQ(sampled.m_Times[15], 1.0f);
    EXPECT_FLOAT_EQ(sampled.m_Times[14], 57000.0f / 65535.0f);
}

TEST(Color, ParseHtmlColor)
{
    struct Case
    {
        const char* text;
        bool ok;
        ColorRGBA32 color;
    };
    const Case cases[] = {
        {"Magenta", true, {255, 0, 255, 255}},
        {"MAGENTA", true, {255, 0, 255, 255}},
        {"lightblue", true, {173, 216, 230, 255}},
        {"magenta1", false, kWhite},
        {"#f0c", true, {255, 0, 204, 255}},
        {"#f0c8", true, {255, 0, 204, 136}},
        {"#ff00cc", true, {255, 0, 204, 255}},
        {"#FF00CC80", true, {255, 0, 204, 128}},
        {"#ff00", true, {255, 255, 0, 0}},
        {"#ff00c", false, kWhite},
        {"#", false, kWhite},
        {"#f0g", false, kWhite},
        {"#ff00cc801", false, kWhite},
        {"", false, kWhite},
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 out(1, 2, 3, 4);
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.color) << c.text;
    }
    ColorRGBA32 out;
    EXPECT_FALSE(ParseHtmlColor(nullptr, out));
}

class FakePlayerSettings : public ActiveColorSpaceProvider
{
public:
    bool HasPlayerSettings() const override { return m_Loaded; }
    int ActiveColorSpace() const override { return m_ColorSpace; }

    bool m_Loaded = false;
    int m_ColorSpace = 0;
};

TEST(Color, ActiveColorSpaceSettingComesFromThePlayerSettings)
{
    EXPECT_EQ(ActiveColorSpaceSetting(), -1);
    FakePlayerSettings settings;
    SetActiveColorSpaceProvider(&settings);
    EXPECT_EQ(ActiveColorSpaceSetting(), -1);
    settings.m_Loaded = true;
    settings.m_ColorSpace = 1;
    EXPECT_EQ(ActiveColorSpaceSetting(), 1);
    SetActiveColorSpaceProvider(nullptr);
    EXPECT_EQ(ActiveColorSpaceSetting(), -1);
}
} // namespace gradienttests
