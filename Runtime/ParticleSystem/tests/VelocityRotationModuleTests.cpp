#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr float kQuarterTurnPerSecond = 0.7853982f;

void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

// value·t over normalized time.
void SetRamp(MinMaxCurve& curve, float value, bool optimized = true)
{
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = value;
    curve.SetLinearRamp();
    if (optimized)
        curve.BuildOptimized();
    else
        curve.optimized = false;
}

void SetRandomConstants(MinMaxCurve& curve, float low, float high)
{
    curve = MinMaxCurve();
    curve.minMaxState = kMinMaxCurveRandomBetweenConstants;
    const Keyframe lows[2] = {Keyframe(0, low, 0, 0), Keyframe(1, low, 0, 0)};
    const Keyframe highs[2] = {Keyframe(0, high, 0, 0), Keyframe(1, high, 0, 0)};
    curve.minCurve.Assign(lows, lows + 2);
    curve.maxCurve.Assign(highs, highs + 2);
    curve.BuildOptimized();
}

Vector3f Animated(const ParticleBuffer& p, size_t i)
{
    return Vector3f(p.animatedVelocity.x[i], p.animatedVelocity.y[i], p.animatedVelocity.z[i]);
}

// A system turned a quarter about z: its x axis points along world y.
struct TurnedSystem
{
    ParticleSystemMainSettings settings;
    ParticleSystemState state;

    explicit TurnedSystem(ParticleSimulationSpace space)
    {
        settings.moveWithTransform = space;
        state.localToWorld.MakeFromAxes(Vector3f(0, 1, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1));
        Matrix3x3f inverse(state.localToWorld);
        inverse.Invert();
        state.worldToLocal = Matrix4x4f(inverse);
    }
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " axis " << k;
}
} // namespace

TEST(VelocityModule, AddsTheCurvesVelocityTurnedOnlyWhenTheSpacesDiffer)
{
    struct Case
    {
        const char* name;
        ParticleSimulationSpace space;
        bool inWorldSpace;
        Vector3f expected;
    };
    const Case cases[] = {
        {"local module, world system", kParticleSimulationWorld, false, Vector3f(-1, 0, 0)},
        {"world module, world system", kParticleSimulationWorld, true, Vector3f(0, 1, 0)},
        {"world module, local system", kParticleSimulationLocal, true, Vector3f(1, 0, 0)},
        {"local module, local system", kParticleSimulationLocal, false, Vector3f(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        TurnedSystem system(c.space);
        VelocityModule velocity;
        SetConstant(velocity.y, 1);
        velocity.inWorldSpace = c.inWorldSpace;
        ParticleBuffer particles;
        AddParticles(particles, 5, 1);
        // Each step adds the same vector to what the step began with.
        for (int step = 0; step < 2; ++step)
        {
            for (size_t i = 0; i < 5; ++i)
                particles.animatedVelocity.x[i] = particles.animatedVelocity.y[i] = particles.animatedVelocity.z[i] = 0;
            velocity.Update(system.settings, system.state, particles, 0, 5);
            for (size_t i = 0; i < 5; ++i)
                ExpectNear(Animated(particles, i), c.expected, 1e-6f, c.name);
        }
    }
}

TEST(VelocityModule, CurvesAreReadAtTheAgeOnEachPathAndDefaultsAddNothing)
{
    const TurnedSystem system(kParticleSimulationLocal);
    VelocityModule defaults;
    ParticleBuffer still;
    AddParticles(still, 3, 1);
    defaults.Update(system.settings, system.state, still, 0, 3);
    for (size_t i = 0; i < 3; ++i)
        ExpectNear(Animated(still, i), Vector3f(0, 0, 0), 0, "defaults");

    for (bool optimized : {true, false})
    {
        VelocityModule velocity;
        SetRamp(velocity.x, 4, optimized);
        SetRandomConstants(velocity.z, 2, 6);
        ParticleBuffer particles;
        AddParticles(particles, 6, 1);
        for (size_t i = 0; i < 6; ++i)
            particles.agePercent[i] = 20.0f * float(i);
        // The range stops short of the last particle.
        velocity.Update(system.settings, system.state, particles, 0, 5);
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(particles.animatedVelocity.x[i], 4 * 0.2f * float(i), 1e-5f) << optimized << " " << i;
            // Not every axis is random, so the random one reads its upper member unblended on both paths.
            EXPECT_NEAR(particles.animatedVelocity.z[i], 6, 1e-5f) << optimized << " " << i;
        }
        EXPECT_EQ(particles.animatedVelocity.x[5], 0);
    }
}

TEST(VelocityModule, ABirthWithPartOfTheLifeGoneMovesByTheIntegral)
{
    struct Case
    {
        const char* name;
        void (*set)(VelocityModule&);
        float age;
        float lifetime;
        float expectedX;
        float expectedVelocityX;
    };
    const Case cases[] = {
        // Half of 2 s at 4 per second.
        {"constant", [](VelocityModule& v) { SetConstant(v.x, 4); }, 50, 2, 4, 4},
        // ∫₀^½ 4t dt = 0.5 of a life of 2 s.
        {"fast ramp", [](VelocityModule& v) { SetRamp(v.x, 4); }, 50, 2, 1, 2},
        {"keyframe ramp", [](VelocityModule& v) { SetRamp(v.x, 4, false); }, 50, 2, 1, 2},
        {"newborn", [](VelocityModule& v) { SetConstant(v.x, 4); }, 0, 2, 0, 4},
    };
    const TurnedSystem system(kParticleSimulationLocal);
    for (const Case& c : cases)
    {
        VelocityModule velocity;
        c.set(velocity);
        ParticleBuffer particles;
        AddParticles(particles, 2, c.lifetime);
        for (size_t i = 0; i < 2; ++i)
            particles.agePercent[i] = c.age;
        velocity.ApplyAtBirth(system.settings, system.state, particles);
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(particles.position.x[i], c.expectedX, 1e-5f) << c.name;
            EXPECT_EQ(particles.position.y[i], 0) << c.name;
            EXPECT_NEAR(particles.animatedVelocity.x[i], c.expectedVelocityX, 1e-5f) << c.name;
        }
    }
}

TEST(VelocityModule, BoundsSpanTheCurvesOverTheDurationInTheirSpace)
{
    VelocityModule velocity;
    SetRandomConstants(velocity.x, -1, 2);
    SetConstant(velocity.y, 3);
    Vector3f lo, hi;
    velocity.GetVelocityBounds(lo, hi, Matrix4x4f::identity, 2);
    ExpectNear(lo, Vector3f(-2, 6, 0), 1e-6f, "local low");
    ExpectNear(hi, Vector3f(4, 6, 0), 1e-6f, "local high");
    velocity.inWorldSpace = true;
    const TurnedSystem system(kParticleSimulationLocal);
    velocity.GetVelocityBounds(lo, hi, system.state.worldToLocal, 2);
    // World (x, y) is local (y, −x).
    ExpectNear(lo, Vector3f(6, -4, 0), 1e-5f, "world low");
    ExpectNear(hi, Vector3f(6, 2, 0), 1e-5f, "world high");
}

TEST(RotationModule, SpinsAboutZInEachParticlesDirection)
{
    for (float share : {0.0f, 1.0f, 0.5f})
    {
        RotationModule rotation;
        SetConstant(rotation.x, 5);
        SetConstant(rotation.y, 5);
        ParticleBuffer particles;
        particles.EnsureAngularVelocity();
        particles.Ensure3DRotation();
        AddParticles(particles, 64, 1);
        for (size_t i = 0; i < 64; ++i)
            particles.angularVelocity.x[i] = particles.angularVelocity.y[i] = particles.angularVelocity.z[i] = 0;
        rotation.Update(particles, share, 0, 64);
        int negative = 0;
        for (size_t i = 0; i < 64; ++i)
        {
            const float fraction = ParticleRandom01(particles.randomSeed[i], kRotationDirectionRandomSalt);
            const float sign = fraction > share ? 1.0f : -1.0f;
            EXPECT_FLOAT_EQ(particles.angularVelocity.z[i], sign * kQuarterTurnPerSecond) << share << " " << i;
            // x and y act only with separate axes.
            EXPECT_EQ(particles.angularVelocity.x[i], 0);
            EXPECT_EQ(particles.angularVelocity.y[i], 0);
            negative += sign < 0;
        }
        if (share == 0)
        {
            EXPECT_EQ(negative, 0);
        }
        else if (share == 1)
        {
            EXPECT_EQ(negative, 64);
        }
    }
}

TEST(RotationModule, SeparateAxesSpinEachAxisByItsCurveAtTheAge)
{
    RotationModule rotation;
    rotation.separateAxes = true;
    SetConstant(rotation.x, 1);
    SetRamp(rotation.y, 2);
    SetRandomConstants(rotation.curve, 3, 5);
    ParticleBuffer particles;
    particles.EnsureAngularVelocity();
    particles.Ensure3DRotation();
    AddParticles(particles, 4, 1);
    for (size_t i = 0; i < 4; ++i)
    {
        particles.angularVelocity.x[i] = particles.angularVelocity.y[i] = particles.angularVelocity.z[i] = 0;
        particles.agePercent[i] = 25.0f * float(i);
    }
    rotation.Update(particles, 0, 0, 4);
    for (size_t i = 0; i < 4; ++i)
    {
        const float sign = RotationDirection(particles.randomSeed[i], 0);
        const float r = ParticleRandom01(particles.randomSeed[i], kRotationRandomSalt);
        EXPECT_FLOAT_EQ(particles.angularVelocity.x[i], sign * 1);
        EXPECT_NEAR(particles.angularVelocity.y[i], sign * 2 * 0.25f * float(i), 1e-6f);
        EXPECT_NEAR(particles.angularVelocity.z[i], sign * (3 + 2 * r), 1e-5f);
    }
}

TEST(RotationBySpeedModule, SpeedsMapThroughTheRangeAndAnEmptyRangeReadsTimeZero)
{
    RotationBySpeedModule bySpeed;
    SetRamp(bySpeed.curve, 1);
    bySpeed.range = Vector2f(5, 3);
    bySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(bySpeed.range.y, 5.001f);

    struct Case
    {
        Vector2f range;
        float speed;
        float expected;
    };
    const Case cases[] = {
        {Vector2f(2, 4), 1, 0},
        {Vector2f(2, 4), 3, 0.5f},
        {Vector2f(2, 4), 10, 1},
        // As a binding can leave it; no division by zero.
        {Vector2f(2, 2), 3, 0},
    };
    for (const Case& c : cases)
    {
        bySpeed.range = c.range;
        ParticleBuffer particles;
        particles.EnsureAngularVelocity();
        AddParticles(particles, 1, 1);
        // The speed counts the animated velocity too.
        particles.velocity.x[0] = 0.6f * c.speed;
        particles.animatedVelocity.y[0] = 0.8f * c.speed;
        particles.angularVelocity.z[0] = 0;
        bySpeed.Update(particles, 0, 0, 1);
        const float sign = RotationDirection(particles.randomSeed[0], 0);
        EXPECT_NEAR(particles.angularVelocity.z[0], sign * c.expected, 1e-5f)
            << c.range.x << ".." << c.range.y << " at " << c.speed;
    }
}

TEST(RotationModule, ABirthWithPartOfTheLifeGoneStartsTurnedByTheIntegral)
{
    RotationModule rotation;
    SetConstant(rotation.curve, 2);
    ParticleBuffer particles;
    AddParticles(particles, 8, 4);
    for (size_t i = 0; i < 8; ++i)
        particles.agePercent[i] = 50;
    rotation.ApplyAtBirth(particles, 0.5f);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(particles.rotation.z[i], RotationDirection(particles.randomSeed[i], 0.5f) * 4, 1e-5f) << i;

    // 2t over the life integrates to t² = 0.25 at half a life, times the 4 s.
    SetRamp(rotation.curve, 2);
    for (size_t i = 0; i < 8; ++i)
        particles.rotation.z[i] = 0;
    rotation.ApplyAtBirth(particles, 0);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(particles.rotation.z[i], RotationDirection(particles.randomSeed[i], 0) * 1, 1e-5f) << i;
}
