#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>

#include "Runtime/Core/Math/ColorParsing.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/tests/GradientOneTimeRule.h"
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

Gradient MakeTwoKeys(ColorRGBA32 first, ColorRGBA32 last, GradientMode mode)
{
    Gradient g;
    g.m_Keys[0] = first;
    g.m_Keys[1] = last;
    g.m_Mode = mode;
    return g;
}

struct EvaluateCase
{
    float time;
    ColorRGBA32 expected;
};

void ExpectEvaluates(const Gradient& g, std::initializer_list<EvaluateCase> cases)
{
    for (const EvaluateCase& c : cases)
    {
        const float times[4] = {c.time, c.time, c.time, c.time};
        ColorRGBA32 out[4];
        EvaluateGradient4(g, times, out);
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(out[lane], c.expected) << "time " << c.time << " lane " << lane;
    }
}

// The blend factor is truncated to 1/255 steps and the byte blend rounds by 128/256: a blend from 0
// to 255 ends at 254.
TEST(Gradient, BlendStepsInTwoHundredFiftyFifthsAndStopsShortOfTheLastKey)
{
    const ColorRGBA32 black(0, 0, 0, 0);
    ExpectEvaluates(MakeTwoKeys(black, kWhite, kGradientModeBlend), {
                                                                        {-1.0f, black},
                                                                        {0.0f, black},
                                                                        {0.5f, ColorRGBA32(127, 127, 127, 127)},
                                                                        {1.0f, ColorRGBA32(254, 254, 254, 254)},
                                                                        {2.0f, ColorRGBA32(254, 254, 254, 254)},
                                                                    });
    // Two keys at one time: the zero-length segment gives the first key, not a division by zero.
    Gradient same = MakeTwoKeys(ColorRGBA32(10, 20, 30, 40), kWhite, kGradientModeBlend);
    same.m_ColorTimes[0] = same.m_ColorTimes[1] = 30000;
    same.m_AlphaTimes[0] = same.m_AlphaTimes[1] = 30000;
    ExpectEvaluates(same, {{0.0f, ColorRGBA32(10, 20, 30, 40)}, {1.0f, ColorRGBA32(10, 20, 30, 40)}});
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterTheTime)
{
    Gradient g;
    g.m_NumColorKeys = 3;
    g.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(0, 255, 0, 255);
    g.m_Keys[2] = ColorRGBA32(0, 0, 255, 255);
    g.m_ColorTimes[1] = 32768;
    g.m_ColorTimes[2] = 65535;
    g.m_Mode = kGradientModeFixed;
    const ColorRGBA32 green(0, 255, 0, 255);
    const ColorRGBA32 blue(0, 0, 255, 255);
    // Time 0 is 0.5 on the key axis, past the first key.
    ExpectEvaluates(g, {{0.0f, green}, {0.25f, green}, {0.75f, blue}, {1.0f, blue}});
}

// Each lane finds its own segment among three keys; alpha follows its own two keys.
TEST(Gradient, FourTimesInDifferentSegmentsBlendIndependently)
{
    Gradient g;
    g.m_NumColorKeys = 3;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    g.m_Keys[1] = ColorRGBA32(200, 100, 50, 255);
    g.m_Keys[2] = ColorRGBA32(0, 255, 100, 0);
    g.m_ColorTimes[1] = 32768;
    g.m_ColorTimes[2] = 65535;
    const float times[4] = {0.1f, 0.9f, 0.0f, 1.0f};
    ColorRGBA32 out[4];
    EvaluateGradient4(g, times, out);
    // 0.1: factor 51 of the first segment, alpha factor 25 of 0 → 255 (key 1's alpha over the alpha times).
    EXPECT_EQ(out[0], ColorRGBA32(40, 20, 10, 25));
    // 0.9: factor 204 of the second segment, alpha factor 229.
    EXPECT_EQ(out[1], ColorRGBA32(41, 224, 90, 228));
    EXPECT_EQ(out[2], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(out[3], ColorRGBA32(1, 254, 100, 254));
}

TEST(Gradient, TooFewKeysFallBackAndTooManyAreCutToEight)
{
    // One colour key: white colour part. One alpha key: the alpha comes from the colour part.
    Gradient g = MakeTwoKeys(ColorRGBA32(0, 0, 0, 10), ColorRGBA32(255, 255, 255, 250), kGradientModeBlend);
    g.m_NumAlphaKeys = 1;
    ExpectEvaluates(g, {{0.5f, ColorRGBA32(127, 127, 127, 129)}});
    g.m_NumColorKeys = 1;
    ExpectEvaluates(g, {{0.5f, kWhite}});

    // A count from damaged data beyond the eight slots reads the eight there are.
    Gradient many;
    many.m_Mode = kGradientModeFixed;
    many.m_NumColorKeys = 200;
    many.m_NumAlphaKeys = 255;
    for (int i = 0; i < Gradient::kMaxKeys; ++i)
    {
        many.m_Keys[i] = ColorRGBA32(static_cast<uint8_t>(i), 0, 0, static_cast<uint8_t>(10 * i));
        many.m_ColorTimes[i] = many.m_AlphaTimes[i] = static_cast<uint16_t>(i * 9000);
    }
    ExpectEvaluates(many, {{1.0f, ColorRGBA32(7, 0, 0, 70)}});
}

// Four lanes of random times against the rule, over gradients of 2 to 8 keys: in order (with
// repeated times, where a lane's time meets several keys at once) and in no order, in both modes.
TEST(Gradient, FourWayEvaluationFollowsTheOneTimeRule)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> keyTime(0, 65535);
    std::uniform_int_distribution<int> keyCount(2, Gradient::kMaxKeys);
    std::uniform_real_distribution<float> time(-0.25f, 1.25f);
    for (int round = 0; round < 400; ++round)
    {
        Gradient g;
        g.m_Mode = round % 2 == 0 ? kGradientModeBlend : kGradientModeFixed;
        g.m_NumColorKeys = static_cast<uint8_t>(keyCount(random));
        g.m_NumAlphaKeys = static_cast<uint8_t>(keyCount(random));
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
        {
            g.m_Keys[i] = ColorRGBA32(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                      static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)));
            // A few distinct times, so that in-order gradients repeat some.
            g.m_ColorTimes[i] = static_cast<uint16_t>(keyTime(random) / 8192 * 8192);
            g.m_AlphaTimes[i] = static_cast<uint16_t>(keyTime(random));
        }
        if (round % 4 < 2)
        {
            std::sort(g.m_ColorTimes, g.m_ColorTimes + g.m_NumColorKeys);
            std::sort(g.m_AlphaTimes, g.m_AlphaTimes + g.m_NumAlphaKeys);
        }
        float times[4];
        for (float& t : times)
            t = time(random);
        ColorRGBA32 out[4];
        EvaluateGradient4(g, times, out);
        for (int lane = 0; lane < 4; ++lane)
        {
            ASSERT_EQ(out[lane], EvaluateGradientOneTime(g, times[lane]))
                << "round " << round << " lane " << lane << " time " << times[lane];
        }
    }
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
    // Past its last key the alpha blend holds at factor 255: 199 of 200.
    EXPECT_EQ(sampled.m_Colors[2], ColorRGBA32(255, 0, 0, 199));
    EXPECT_EQ(sampled.m_Colors[3], ColorRGBA32(1, 0, 254, 199));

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
