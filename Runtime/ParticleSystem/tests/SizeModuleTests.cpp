#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
}

// value·t over the curve's time.
void SetRamp(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = value;
    curve.SetLinearRamp();
    curve.BuildOptimized();
}

struct Sizes
{
    ParticleBuffer particles;
    std::vector<float> x, y, z;

    explicit Sizes(size_t count, bool threeAxes)
    {
        if (threeAxes)
            particles.Ensure3DSize();
        AddParticles(particles, count, 1);
        x.assign((count + 3) & ~size_t(3), 2);
        y = z = x;
    }
};
} // namespace

TEST(SizeModule, SizesScaleByTheCurveAtTheAgeAndNeverBelowZero)
{
    struct Case
    {
        const char* name;
        void (*set)(MinMaxCurve&);
        float age;
        float expected;
    };
    const Case cases[] = {
        {"constant", [](MinMaxCurve& c) { SetConstant(c, 1.5f); }, 30, 3},
        {"negative constant", [](MinMaxCurve& c) { SetConstant(c, -1); }, 30, 0},
        {"ramp at half", [](MinMaxCurve& c) { SetRamp(c, 2); }, 50, 2},
        {"negative ramp", [](MinMaxCurve& c) { SetRamp(c, -2); }, 50, 0},
    };
    for (const Case& c : cases)
    {
        SizeModule size;
        c.set(size.curve);
        Sizes sizes(5, false);
        for (size_t i = 0; i < 5; ++i)
            sizes.particles.agePercent[i] = c.age;
        size.ApplySizeOverLifetime(sizes.particles, sizes.x.data(), nullptr, nullptr);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(sizes.x[i], c.expected) << c.name << " " << i;
    }
}

TEST(SizeModule, SeparateAxesTakeTheirOwnCurvesOnlyWithThreeAxisSizes)
{
    SizeModule size;
    SetConstant(size.curve, 2);
    SetConstant(size.y, 3);
    SetConstant(size.z, 4);
    Sizes shared(4, true);
    size.ApplySizeOverLifetime(shared.particles, shared.x.data(), shared.y.data(), shared.z.data());
    EXPECT_EQ(shared.y[0], 4);
    EXPECT_EQ(shared.z[0], 4);
    size.separateAxes = true;
    Sizes separate(4, true);
    size.ApplySizeOverLifetime(separate.particles, separate.x.data(), separate.y.data(), separate.z.data());
    EXPECT_EQ(separate.x[0], 4);
    EXPECT_EQ(separate.y[0], 6);
    EXPECT_EQ(separate.z[0], 8);
    Sizes single(4, false);
    size.ApplySizeOverLifetime(single.particles, single.x.data(), single.y.data(), single.z.data());
    EXPECT_EQ(single.y[0], 2);
}

TEST(SizeBySpeedModule, SizesScaleByTheCurveAtTheMappedSpeed)
{
    SizeBySpeedModule bySpeed;
    SetRamp(bySpeed.curve, 1);
    bySpeed.range = Vector2f(0, 10);
    Sizes sizes(3, false);
    const float speeds[3] = {5, 20, 0};
    for (size_t i = 0; i < 3; ++i)
        sizes.particles.velocity.x[i] = speeds[i];
    sizes.particles.animatedVelocity.y[2] = 2.5f;
    bySpeed.EvaluateSizes(sizes.particles, sizes.x.data(), nullptr, nullptr);
    EXPECT_FLOAT_EQ(sizes.x[0], 1);
    EXPECT_FLOAT_EQ(sizes.x[1], 2);
    EXPECT_FLOAT_EQ(sizes.x[2], 0.5f);
}

TEST(SizeModule, OneParticleGetsTheBufferPassesMultiplierInEveryMode)
{
    struct Case
    {
        const char* name;
        void (*set)(MinMaxCurve&);
    };
    const Case cases[] = {
        {"ramp", [](MinMaxCurve& c) { SetRamp(c, 2); }},
        {"random curves",
         [](MinMaxCurve& c)
         {
             SetRamp(c, 3);
             c.minMaxState = kMinMaxCurveRandomBetweenCurves;
             const Keyframe flat[2] = {Keyframe(0, 0.5f, 0, 0), Keyframe(1, 0.5f, 0, 0)};
             c.minCurve.Assign(flat, flat + 2);
             c.BuildOptimized();
         }},
        {"random curves by keyframes",
         [](MinMaxCurve& c)
         {
             SetRamp(c, 3);
             c.minMaxState = kMinMaxCurveRandomBetweenCurves;
             c.optimized = false;
         }},
        {"random constants",
         [](MinMaxCurve& c)
         {
             c.minMaxState = kMinMaxCurveRandomBetweenConstants;
             c.scalar = 1;
             const Keyframe low[2] = {Keyframe(0, 0.25f, 0, 0), Keyframe(1, 0.25f, 0, 0)};
             const Keyframe high[2] = {Keyframe(0, 4, 0, 0), Keyframe(1, 4, 0, 0)};
             c.minCurve.Assign(low, low + 2);
             c.maxCurve.Assign(high, high + 2);
             c.BuildOptimized();
         }},
    };
    for (const Case& c : cases)
    {
        SizeModule size;
        size.separateAxes = true;
        c.set(size.curve);
        c.set(size.z);
        Sizes sizes(9, true);
        for (size_t i = 0; i < 9; ++i)
        {
            sizes.particles.agePercent[i] = 11.0f * float(i);
            sizes.particles.randomSeed[i] = 1000003u * uint32_t(i);
        }
        size.ApplySizeOverLifetime(sizes.particles, sizes.x.data(), sizes.y.data(), sizes.z.data());
        for (size_t i = 0; i < 9; ++i)
        {
            ParticleRecord record;
            sizes.particles.GetParticles(&record, 1, i);
            float one[3] = {2, 2, 2};
            size.EvaluateParticleSize(record, true, one);
            EXPECT_FLOAT_EQ(one[0], sizes.x[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(one[1], sizes.y[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(one[2], sizes.z[i]) << c.name << " " << i;
        }
    }
}

TEST(SizeModule, OneParticleOfNoLifetimeIsReadAtAgeZeroAndNeverBelowZero)
{
    SizeModule size;
    size.curve.minMaxState = kMinMaxCurveCurve;
    // From 1 down to −1 over the life.
    const Keyframe falling[2] = {Keyframe(0, 1, -2, -2), Keyframe(1, -1, -2, -2)};
    size.curve.maxCurve.Assign(falling, falling + 2);
    size.curve.BuildOptimized();
    ParticleRecord record;
    record.startLifetime = 0;
    record.remainingLifetime = 0;
    float one = 3;
    size.EvaluateParticleSize(record, false, &one);
    EXPECT_FLOAT_EQ(one, 3);
    record.startLifetime = 2;
    record.remainingLifetime = 0.2f;
    size.EvaluateParticleSize(record, false, &one);
    EXPECT_EQ(one, 0);
}
