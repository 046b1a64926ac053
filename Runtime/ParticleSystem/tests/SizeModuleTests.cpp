#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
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

namespace
{
// The salted per-particle random value the two random modes read, step by step.
float SizeBySpeedRandom(uint32_t seed)
{
    const uint32_t x = seed + 0xF3857F6Fu;
    const uint32_t w = x * 0x6AB51B9Du + 0x714ACB3Fu;
    const uint32_t u = x ^ (x << 11);
    const uint32_t r = (w ^ (w >> 19) ^ u ^ (u >> 8)) & 0x7FFFFFu;
    return float(r) * 1.19209304e-7f;
}
} // namespace

TEST(SizeBySpeedModule, TheEstimatedSpeedIsTheExactOneAndTheFastAndRestingEndsHoldTheCurvesEnds)
{
    // A ramp over (0, 1000): the size becomes speed / 1000.
    SizeBySpeedModule bySpeed;
    SetRamp(bySpeed.curve, 1);
    bySpeed.range = Vector2f(0, 1000);
    const Vector3f velocities[] = {Vector3f(3, 4, 0),      Vector3f(0.001f, 0, 0), Vector3f(-1, 2, -2),
                                   Vector3f(123, -45, 67), Vector3f(0, 0, 999),    Vector3f(1e-3f, 1e-3f, 1e-3f),
                                   Vector3f(7, 7, 7)};
    const size_t count = std::size(velocities);
    Sizes sizes(count, false);
    for (size_t i = 0; i < count; ++i)
    {
        sizes.particles.velocity.x[i] = velocities[i].x;
        sizes.particles.velocity.y[i] = velocities[i].y;
        sizes.particles.velocity.z[i] = velocities[i].z;
    }
    std::fill(sizes.x.begin(), sizes.x.end(), 1.0f);
    bySpeed.EvaluateSizes(sizes.particles, sizes.x.data(), nullptr, nullptr);
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f& v = velocities[i];
        const double exact = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z) / 1000;
        EXPECT_NEAR(sizes.x[i], exact, exact * 1e-6) << i;
    }

    // At rest the default range reads time 0, past its end time 1: a curve from 3 to 5.
    SizeBySpeedModule ends;
    ends.curve.minMaxState = kMinMaxCurveCurve;
    const Keyframe keys[2] = {Keyframe(0, 3, 2, 2), Keyframe(1, 5, 2, 2)};
    ends.curve.maxCurve.Assign(keys, keys + 2);
    ends.curve.BuildOptimized();
    Sizes still(2, false);
    still.particles.velocity.y[1] = 40;
    ends.EvaluateSizes(still.particles, still.x.data(), nullptr, nullptr);
    EXPECT_FLOAT_EQ(still.x[0], 2 * 3);
    EXPECT_FLOAT_EQ(still.x[1], 2 * 5);
}

TEST(SizeBySpeedModule, OneParticleGetsTheUpdatesSizeOnEveryAxisAndInEveryMode)
{
    struct Case
    {
        const char* name;
        bool separateAxes;
        void (*set)(MinMaxCurve&);
    };
    const Case cases[] = {
        {"ramp on all axes", false, [](MinMaxCurve& c) { SetRamp(c, 2); }},
        {"ramp per axis", true, [](MinMaxCurve& c) { SetRamp(c, 3); }},
        {"negative", false, [](MinMaxCurve& c) { SetConstant(c, -2); }},
        {"random constants", true,
         [](MinMaxCurve& c)
         {
             c.minMaxState = kMinMaxCurveRandomBetweenConstants;
             c.scalar = 1;
             const Keyframe low[1] = {Keyframe(0, 0.5f, 0, 0)};
             const Keyframe high[1] = {Keyframe(0, 4, 0, 0)};
             c.minCurve.Assign(low, low + 1);
             c.maxCurve.Assign(high, high + 1);
             c.BuildOptimized();
         }},
    };
    for (const Case& c : cases)
    {
        SizeBySpeedModule bySpeed;
        bySpeed.range = Vector2f(0, 10);
        bySpeed.separateAxes = c.separateAxes;
        c.set(bySpeed.curve);
        // Only the separate axes read y; z keeps its flat 1.
        SetConstant(bySpeed.y, 0.25f);
        Sizes sizes(9, true);
        for (size_t i = 0; i < 9; ++i)
        {
            sizes.particles.velocity.x[i] = 1.5f * float(i);
            sizes.particles.animatedVelocity.z[i] = -0.5f;
            sizes.particles.randomSeed[i] = 7919u * uint32_t(i);
        }
        bySpeed.EvaluateSizes(sizes.particles, sizes.x.data(), sizes.y.data(), sizes.z.data());
        for (size_t i = 0; i < 9; ++i)
        {
            ParticleRecord record;
            sizes.particles.GetParticles(&record, 1, i);
            float one[3] = {2, 2, 2};
            bySpeed.EvaluateParticleSize(record, true, one);
            EXPECT_EQ(one[0], sizes.x[i]) << c.name << " " << i;
            EXPECT_EQ(one[1], sizes.y[i]) << c.name << " " << i;
            EXPECT_EQ(one[2], sizes.z[i]) << c.name << " " << i;
            if (!c.separateAxes)
            {
                EXPECT_EQ(sizes.y[i], sizes.x[i]) << c.name << " " << i;
                EXPECT_EQ(sizes.z[i], sizes.x[i]) << c.name << " " << i;
            }
        }
        if (std::string(c.name) == "negative")
        {
            EXPECT_EQ(sizes.x[3], 0);
        }
        if (std::string(c.name) == "random constants")
        {
            // Each particle's own seed places it between the constants, the same draw on every update.
            EXPECT_FLOAT_EQ(sizes.x[5], 2 * (0.5f + SizeBySpeedRandom(7919u * 5) * 3.5f));
            EXPECT_EQ(sizes.y[5], 2 * 0.25f);
            EXPECT_EQ(sizes.z[5], 2);
        }
    }
}
