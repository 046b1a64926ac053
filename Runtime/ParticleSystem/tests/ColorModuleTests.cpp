#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

// Black at time 0 to white at time 1, opaque throughout.
Gradient BlackToWhite()
{
    Gradient gradient;
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    gradient.m_Keys[1] = kWhite;
    return gradient;
}

struct Tinted
{
    ParticleBuffer particles;
    std::vector<ColorRGBA32> colors;

    explicit Tinted(const std::vector<ColorRGBA32>& start)
    {
        AddParticles(particles, start.size(), 1);
        colors = start;
        colors.resize((start.size() + 3) & ~size_t(3), ColorRGBA32(0, 0, 0, 0));
    }
};

ParticleRecord RecordOf(const ParticleBuffer& particles, size_t index)
{
    ParticleRecord record;
    particles.GetParticles(&record, 1, index);
    return record;
}
} // namespace

TEST(ColorModule, WhiteKeepsBlackClearsAndHalfOfHalfIsAQuarterInBothRoundings)
{
    struct Case
    {
        const char* name;
        ColorRGBA32 gradientColor;
        ColorRGBA32 start;
        ColorRGBA32 expected;
    };
    const Case cases[] = {
        {"white", kWhite, ColorRGBA32(0, 1, 128, 254), ColorRGBA32(0, 1, 128, 254)},
        {"white full", kWhite, kWhite, kWhite},
        {"black", ColorRGBA32(0, 0, 0, 0), ColorRGBA32(10, 128, 200, 255), ColorRGBA32(0, 0, 0, 0)},
        {"half", ColorRGBA32(128, 128, 128, 128), ColorRGBA32(128, 128, 128, 128), ColorRGBA32(64, 64, 64, 64)},
    };
    for (const Case& c : cases)
    {
        ColorModule over;
        over.gradient.minMaxState = kMinMaxGradientColor;
        over.gradient.maxColor = c.gradientColor;
        ColorBySpeedModule bySpeed;
        bySpeed.gradient = over.gradient;
        Tinted bulk({c.start, c.start, c.start, c.start, c.start});
        over.Update(bulk.particles, bulk.colors.data());
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(bulk.colors[i], c.expected) << c.name << " " << i;
        bySpeed.Update(bulk.particles, bulk.colors.data());
        EXPECT_EQ(bulk.colors[0], ParticleColorMultiply(c.expected, c.gradientColor)) << c.name;

        ColorRGBA32 single = c.start;
        EXPECT_EQ(over.GetParticleColor(RecordOf(bulk.particles, 0), single), c.gradientColor) << c.name;
        EXPECT_EQ(single, c.expected) << c.name;
        single = c.start;
        bySpeed.GetParticleColor(RecordOf(bulk.particles, 0), single);
        EXPECT_EQ(single, c.expected) << c.name;
    }
}

TEST(ColorModule, OverLifetimeReadsTheNormalizedAgeAndAZeroLifeReadsTimeZero)
{
    ColorModule over;
    over.gradient.minMaxState = kMinMaxGradientGradient;
    over.gradient.maxGradient = BlackToWhite();
    Tinted bulk({kWhite, kWhite, kWhite});
    bulk.particles.agePercent[0] = 0;
    bulk.particles.agePercent[1] = 50;
    bulk.particles.agePercent[2] = 100;
    over.Update(bulk.particles, bulk.colors.data());
    EXPECT_EQ(bulk.colors[0].r, 0);
    EXPECT_NEAR(bulk.colors[1].r, 128, 2);
    // The sampled blend truncates its weight, so the end of the gradient reads one step short.
    EXPECT_GE(bulk.colors[2].r, 254);

    ParticleRecord record = RecordOf(bulk.particles, 1);
    ColorRGBA32 single = kWhite;
    over.GetParticleColor(record, single);
    EXPECT_NEAR(single.r, 128, 2);
    record.startLifetime = 0;
    single = kWhite;
    over.GetParticleColor(record, single);
    EXPECT_EQ(single.r, 0);
}

TEST(ColorBySpeedModule, SpeedsMapThroughTheRangeAndALoadedEmptyRangeStaysFinite)
{
    ColorBySpeedModule bySpeed;
    bySpeed.gradient.minMaxState = kMinMaxGradientGradient;
    bySpeed.gradient.maxGradient = BlackToWhite();
    bySpeed.range = Vector2f(0, 10);
    Tinted bulk({kWhite, kWhite, kWhite, kWhite});
    const float speeds[4] = {5, 20, 0, 3};
    for (size_t i = 0; i < 4; ++i)
        bulk.particles.velocity.x[i] = speeds[i];
    // The animated share counts toward the speed.
    bulk.particles.velocity.x[3] = 3;
    bulk.particles.animatedVelocity.y[3] = 4;
    bySpeed.Update(bulk.particles, bulk.colors.data());
    EXPECT_NEAR(bulk.colors[0].r, 128, 2);
    EXPECT_GE(bulk.colors[1].r, 254);
    EXPECT_EQ(bulk.colors[2].r, 0);
    EXPECT_NEAR(bulk.colors[3].r, 128, 2);
    ColorRGBA32 single = kWhite;
    bySpeed.GetParticleColor(RecordOf(bulk.particles, 0), single);
    EXPECT_NEAR(single.r, 128, 2);

    bySpeed.range = Vector2f(5, 5);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(bySpeed.range.x, 4.999f);
    EXPECT_FLOAT_EQ(bySpeed.range.y, 5);
    Tinted again({kWhite, kWhite});
    again.particles.velocity.x[0] = 4.9995f;
    bySpeed.Update(again.particles, again.colors.data());
    EXPECT_NEAR(again.colors[0].r, 128, 30);
    EXPECT_EQ(again.colors[1].r, 0);
}
