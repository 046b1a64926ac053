#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ParticleSystem/Modules/GradientColorKernels.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
const ColorRGBA32 kRed(255, 0, 0, 255);
const ColorRGBA32 kGreen(0, 255, 0, 255);
const ColorRGBA32 kBlue(0, 0, 255, 255);
const ColorRGBA32 kWhite(255, 255, 255, 255);

// Red at 0, green at 0.5, blue at 1.
void ThreeSamples(SampledGradient& sampled)
{
    sampled = SampledGradient();
    sampled.m_SampleCount = 3;
    const ColorRGBA32 colors[3] = {kRed, kGreen, kBlue};
    const float times[3] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i)
    {
        sampled.m_Colors[i] = colors[i];
        sampled.m_Times[i] = times[i];
        sampled.m_InvTimeSteps[i] = i == 0 ? 0 : 2;
    }
}

// Four particles at the given ages (per cent), with white in the colour array.
struct FourParticles
{
    explicit FourParticles(const float ages[4])
    {
        AddParticles(particles, 4, 1);
        for (int i = 0; i < 4; ++i)
            particles.agePercent[i] = ages[i];
    }
    ParticleBuffer particles;
    std::vector<ColorRGBA32> colors = std::vector<ColorRGBA32>(4, ColorRGBA32(255, 255, 255, 255));
};

bool Same(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

TEST(GradientColorKernel, SampledTimesGiveTheirOwnColoursAndTimesBeyondLeaveTheBlock)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMinMaxGradientGradient;
    ParticleGradientKernelData data;
    data.gradient = &gradient;
    ThreeSamples(data.maxSampled);
    const GradientColorKernel kernel = SelectGradientColorKernel(kParticleGradientByAge, gradient);

    const float onSamples[4] = {0, 50, 50, 25};
    FourParticles at(onSamples);
    kernel(at.particles, at.colors.data(), data);
    EXPECT_TRUE(Same(at.colors[1], kGreen));
    EXPECT_TRUE(Same(at.colors[2], kGreen));
    // Halfway from red to green in 1/255 steps.
    EXPECT_EQ(at.colors[3].r, 128);
    EXPECT_EQ(at.colors[3].g, 127);

    const float beyond[4] = {101, 150, 300, 100.5f};
    FourParticles past(beyond);
    past.colors[2] = ColorRGBA32(10, 20, 30, 40);
    kernel(past.particles, past.colors.data(), data);
    EXPECT_TRUE(Same(past.colors[0], kWhite));
    EXPECT_TRUE(Same(past.colors[2], ColorRGBA32(10, 20, 30, 40)));
}

TEST(GradientColorKernel, FixedGradientsTakeTheFirstSampleBeyondTheTime)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMinMaxGradientGradient;
    gradient.maxGradient.m_Mode = kGradientModeFixed;
    ParticleGradientKernelData data;
    data.gradient = &gradient;
    ThreeSamples(data.maxSampled);
    const float ages[4] = {10, 50, 70, 0};
    FourParticles four(ages);
    SelectGradientColorKernel(kParticleGradientByAge, gradient)(four.particles, four.colors.data(), data);
    EXPECT_TRUE(Same(four.colors[0], kGreen));
    EXPECT_TRUE(Same(four.colors[1], kBlue));
    EXPECT_TRUE(Same(four.colors[2], kBlue));
    EXPECT_TRUE(Same(four.colors[3], kGreen));
}

TEST(GradientColorKernel, SpeedsMapThroughTheRangeAndClampAtItsEnds)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMinMaxGradientGradient;
    ParticleGradientKernelData data;
    PrepareGradientKernelData(gradient, 0, 4, data);
    ThreeSamples(data.maxSampled);
    const float ages[4] = {0, 0, 0, 0};
    FourParticles four(ages);
    const float speeds[4] = {0, 2, 100, 1};
    for (int i = 0; i < 4; ++i)
        four.particles.velocity.x[i] = speeds[i];
    // Half of the third speed comes from the per-frame velocity.
    four.particles.velocity.x[2] = 50;
    four.particles.animatedVelocity.x[2] = 50;
    SelectGradientColorKernel(kParticleGradientBySpeed, gradient)(four.particles, four.colors.data(), data);
    EXPECT_TRUE(Same(four.colors[0], kRed));
    EXPECT_TRUE(Same(four.colors[1], kGreen));
    // Time 1 is the last sample's own, reached through the last interval's full weight.
    EXPECT_EQ(four.colors[2].b, 254);
    EXPECT_EQ(four.colors[2].g, 1);
    EXPECT_EQ(four.colors[3].r, 128);
}

TEST(GradientColorKernel, TwoColoursOrGradientsBlendByTheParticlesRandomInByteSteps)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMinMaxGradientRandomBetweenColors;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = kWhite;
    const float times[4] = {0, 0, 0, 0};
    const float randoms[4] = {0.999f, 1.0f, 0, 0.5f};
    ColorRGBA32 out[4];
    EvaluateMinMaxGradient4(gradient, times, randoms, out);
    // 0.999 weighs 254, short of the max colour.
    EXPECT_EQ(out[0].r, 253);
    EXPECT_EQ(out[1].r, 254);
    EXPECT_EQ(out[2].r, 0);
    EXPECT_EQ(out[3].r, 127);

    // Between two sampled gradients the kernel takes each particle's colour-over-lifetime random.
    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    ParticleGradientKernelData data;
    data.gradient = &gradient;
    ThreeSamples(data.maxSampled);
    data.minSampled = data.maxSampled;
    for (ColorRGBA32& color : data.minSampled.m_Colors)
        color = ColorRGBA32(0, 0, 0, 0);
    const float ages[4] = {50, 50, 50, 50};
    FourParticles four(ages);
    SelectGradientColorKernel(kParticleGradientByAge, gradient)(four.particles, four.colors.data(), data);
    for (int i = 0; i < 4; ++i)
    {
        const float r = ParticleRandom01(four.particles.randomSeed[i], kColorOverLifetimeRandomSalt);
        EXPECT_TRUE(Same(four.colors[i], ParticleColorLerp(ColorRGBA32(0, 0, 0, 0), kGreen, r))) << i;
    }

    // A colour state reads the colour itself through the generic kernel.
    gradient.minMaxState = kMinMaxGradientColor;
    gradient.maxColor = ColorRGBA32(128, 64, 255, 255);
    FourParticles plain(ages);
    plain.colors[0] = ColorRGBA32(128, 255, 255, 0);
    SelectGradientColorKernel(kParticleGradientByAge, gradient)(plain.particles, plain.colors.data(), data);
    EXPECT_TRUE(Same(plain.colors[0], ColorRGBA32(64, 64, 255, 0)));
    EXPECT_TRUE(Same(plain.colors[1], gradient.maxColor));
}
