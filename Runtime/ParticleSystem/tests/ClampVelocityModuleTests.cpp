#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

void SetVelocity(ParticleBuffer& p, size_t i, const Vector3f& velocity, const Vector3f& animated)
{
    p.velocity.x[i] = velocity.x;
    p.velocity.y[i] = velocity.y;
    p.velocity.z[i] = velocity.z;
    p.animatedVelocity.x[i] = animated.x;
    p.animatedVelocity.y[i] = animated.y;
    p.animatedVelocity.z[i] = animated.z;
}

Vector3f Velocity(const ParticleBuffer& p, size_t i)
{
    return Vector3f(p.velocity.x[i], p.velocity.y[i], p.velocity.z[i]);
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-4f) << what << " axis " << k;
}

// A local system turned by angle about y, its two matrices in the state.
void TurnAboutY(ParticleSystemState& state, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    state.localToWorld.MakeFromAxes(Vector3f(c, 0, -s), Vector3f(0, 1, 0), Vector3f(s, 0, c));
    Matrix3x3f inverse(state.localToWorld);
    inverse.Invert();
    state.worldToLocal = Matrix4x4f(inverse);
}
} // namespace

TEST(ClampVelocityModule, MagnitudeModeRemovesTheDampenedShareOfTheExcessPerThirtiethOfASecond)
{
    struct Case
    {
        const char* name;
        float dampen;
        float dt;
        Vector3f velocity;
        Vector3f animated;
        float expectedSpeed;
    };
    const Case cases[] = {
        {"dampen 1", 1, 1 / 60.0f, Vector3f(6, 0, 8), Vector3f(0, 0, 0), 5},
        {"half at a thirtieth", 0.5f, 1 / 30.0f, Vector3f(0, 10, 0), Vector3f(0, 0, 0), 7.5f},
        {"half at a sixtieth", 0.5f, 1 / 60.0f, Vector3f(0, 10, 0), Vector3f(0, 0, 0), 8.535534f},
        {"animated share counts", 1, 1 / 60.0f, Vector3f(0, 4, 0), Vector3f(0, 6, 0), 5},
        {"below the limit", 1, 1 / 60.0f, Vector3f(1, 2, 2), Vector3f(0, 0, 0), 3},
        {"dampen 0", 0, 1 / 60.0f, Vector3f(0, 10, 0), Vector3f(0, 0, 0), 10},
    };
    for (const Case& c : cases)
    {
        ClampVelocityModule clamp;
        SetConstant(clamp.magnitude, 5);
        clamp.dampen = c.dampen;
        ParticleBuffer particles;
        AddParticles(particles, 5, 1);
        for (size_t i = 0; i < 5; ++i)
            SetVelocity(particles, i, c.velocity, c.animated);
        const float steps[4] = {c.dt, c.dt, c.dt, c.dt};
        clamp.Update(ParticleSystemMainSettings(), ParticleSystemState(), particles, 0, 5, steps);
        const Vector3f total = c.velocity + c.animated;
        const Vector3f expectedTotal = total * (c.expectedSpeed / Magnitude(total));
        for (size_t i = 0; i < 5; ++i)
            ExpectNear(Velocity(particles, i) + c.animated, expectedTotal, c.name);
    }
}

TEST(ClampVelocityModule, ANearlyStillParticleEndsWithNoTotalVelocity)
{
    ClampVelocityModule clamp;
    SetConstant(clamp.magnitude, 5);
    ParticleBuffer particles;
    AddParticles(particles, 1, 1);
    SetVelocity(particles, 0, Vector3f(0.001f, 0, 0), Vector3f(0.001f, 0, 0));
    const float steps[4] = {0.02f, 0.02f, 0.02f, 0.02f};
    clamp.Update(ParticleSystemMainSettings(), ParticleSystemState(), particles, 0, 1, steps);
    EXPECT_EQ(Velocity(particles, 0), Vector3f(-0.001f, 0, 0));
}

TEST(ClampVelocityModule, SeparateAxesKeepTheSignAndWorkInTheModulesSpace)
{
    const float steps[4] = {0.02f, 0.02f, 0.02f, 0.02f};
    ClampVelocityModule clamp;
    clamp.separateAxis = true;
    SetConstant(clamp.x, 1);
    SetConstant(clamp.y, 100);
    SetConstant(clamp.z, 100);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    AddParticles(particles, 1, 1);
    SetVelocity(particles, 0, Vector3f(-3, 0, 0), Vector3f(0, 0, 0));
    clamp.Update(settings, state, particles, 0, 1, steps);
    ExpectNear(Velocity(particles, 0), Vector3f(-1, 0, 0), "same space");

    // World axes on a local system turned 45°: a world velocity (3, 0, 0) is cut to (1, 0, 0) in the world.
    clamp.inWorldSpace = true;
    TurnAboutY(state, 0.7853982f);
    const Matrix3x3f toLocal(state.worldToLocal);
    SetVelocity(particles, 0, toLocal * Vector3f(3, 0, 0), Vector3f(0, 0, 0));
    clamp.Update(settings, state, particles, 0, 1, steps);
    ExpectNear(Velocity(particles, 0), toLocal * Vector3f(1, 0, 0), "turned 45 degrees");

    // Turned 90°, with an animated velocity along the clamped world axis: the animated share comes off
    // after the result is back in local space.
    TurnAboutY(state, 1.5707964f);
    SetVelocity(particles, 0, Vector3f(0, 0, 1), Vector3f(0, 0, 2));
    clamp.Update(settings, state, particles, 0, 1, steps);
    ExpectNear(Velocity(particles, 0), Vector3f(0, 0, -1), "animated velocity");
}
