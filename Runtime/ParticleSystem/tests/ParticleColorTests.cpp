#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/ParticleSystem/Values/ParticleColor.h"

TEST(ParticleColor, FloatChannelsClampScaleAndRoundToBytes)
{
    struct Case
    {
        float value;
        uint8_t expected;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {0.001f, 0}, {0.002f, 1}, {0.5f, 128}, {0.998f, 254}, {1, 255}, {7, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(ParticleColorChannelToByte(c.value), c.expected) << c.value;
    EXPECT_EQ(ParticleColorToBytes(ColorRGBAf(1, 0.5f, 0, -2)), ColorRGBA32(255, 128, 0, 0));
}

// Constant evaluation rejects an undefined conversion, so these fail to build where NaN reaches the cast.
TEST(ParticleColor, NaNInfinitiesAndNegativeZeroGiveDefinedBytes)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    static_assert(ParticleColorChannelToByte(nan) == 0);
    static_assert(ParticleColorChannelToByte(-nan) == 0);
    static_assert(ParticleColorChannelToByte(infinity) == 255);
    static_assert(ParticleColorChannelToByte(-infinity) == 0);
    static_assert(ParticleColorChannelToByte(-0.0f) == 0);
    volatile float stored = nan;
    EXPECT_EQ(ParticleColorToBytes(ColorRGBAf(stored, -stored, infinity, -0.0f)), ColorRGBA32(0, 0, 255, 0));
}

TEST(ParticleColor, RandomLerpStepsIn255thsAndRoundsPerChannel)
{
    struct Case
    {
        ColorRGBA32 from;
        ColorRGBA32 to;
        float r;
        ColorRGBA32 expected;
    };
    const Case cases[] = {
        {{0, 255, 100, 10}, {255, 0, 200, 10}, 0, {0, 255, 100, 10}},
        // w8 = 255 never quite reaches the upper colour.
        {{0, 255, 100, 10}, {255, 0, 200, 10}, 1, {254, 1, 200, 10}},
        // w8 = 127.
        {{0, 255, 100, 10}, {255, 0, 200, 10}, 0.5f, {127, 128, 150, 10}},
        {{20, 40, 60, 80}, {30, 30, 60, 90}, 0.2f, {22, 38, 60, 82}},
    };
    for (const Case& c : cases)
    {
        const ColorRGBA32 got = ParticleColorLerp(c.from, c.to, c.r);
        EXPECT_EQ(got, c.expected) << c.r << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " "
                                   << int(got.a);
    }
}

TEST(ParticleColor, ByteProductIsTheRoundedTrueProduct)
{
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y)
            ASSERT_EQ(ParticleColorMultiplyChannel(uint8_t(x), uint8_t(y)), std::lround(x * y / 255.0))
                << x << " " << y;
    EXPECT_EQ(ParticleColorMultiply({255, 128, 0, 64}, {255, 255, 9, 128}), ColorRGBA32(255, 128, 0, 32));
}
