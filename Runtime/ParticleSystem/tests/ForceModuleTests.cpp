#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr float kSteps[4] = {0.02f, 0.02f, 0.02f, 0.02f};

void SetConstants(ForceModule& force, const Vector3f& value)
{
    for (int k = 0; k < 3; ++k)
    {
        MinMaxCurve& curve = k == 0 ? force.x : k == 1 ? force.y : force.z;
        curve.minMaxState = kMinMaxCurveConstant;
        curve.scalar = value[k];
        curve.BuildOptimized();
    }
}

void SetRandomConstants(MinMaxCurve& curve, float low, float high)
{
    const Keyframe lowKey(0, low, 0, 0), highKey(0, high, 0, 0);
    curve.minCurve.Assign(&lowKey, &lowKey + 1);
    curve.maxCurve.Assign(&highKey, &highKey + 1);
    curve.minMaxState = kMinMaxCurveRandomBetweenConstants;
    curve.scalar = 1;
    curve.BuildOptimized();
}

// F(u) = k·u through keys every 1/(n − 1) on the line: two keys have an optimized form, four do not.
void SetRamp(MinMaxCurve& curve, float k, int keyCount)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < keyCount; ++i)
    {
        const float t = float(i) / float(keyCount - 1);
        keys.push_back(Keyframe(t, k * t, k, k));
    }
    curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = 1;
    curve.BuildOptimized();
}

Matrix4x4f QuarterTurnAboutY()
{
    Matrix4x4f m;
    m.MakeFromAxes(Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0));
    return m;
}

Vector3f Velocity(const ParticleBuffer& p, size_t i)
{
    return Vector3f(p.velocity.x[i], p.velocity.y[i], p.velocity.z[i]);
}

Vector3f Position(const ParticleBuffer& p, size_t i)
{
    return Vector3f(p.position.x[i], p.position.y[i], p.position.z[i]);
}

class ForceModuleTest : public testing::Test
{
protected:
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    ForceModule force;
};
} // namespace

TEST_F(ForceModuleTest, AConstantForceChangesOnlyVelocityByForceTimesStep)
{
    AddParticles(particles, 6, 5);
    SetConstants(force, Vector3f(0, -9.81f, 0));
    for (int step = 1; step <= 3; ++step)
    {
        force.Update(settings, state, particles, 0, 6, kSteps);
        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_NEAR(particles.velocity.y[i], -0.1962f * step, 1e-5f) << i;
            EXPECT_EQ(Position(particles, i), Vector3f(0, 0, 0)) << i;
        }
    }
}

TEST_F(ForceModuleTest, AWorldForceOnALocalSystemIsTurnedIntoLocalAxes)
{
    AddParticles(particles, 4, 5);
    settings.moveWithTransform = kParticleSimulationLocal;
    state.localToWorld = QuarterTurnAboutY();
    Matrix3x3f inverse(state.localToWorld);
    inverse.Invert();
    state.worldToLocal = Matrix4x4f(inverse);
    force.inWorldSpace = true;
    SetConstants(force, Vector3f(1, 0, 0));
    force.Update(settings, state, particles, 0, 4, kSteps);
    const Vector3f expected = inverse * Vector3f(0.02f, 0, 0);
    EXPECT_NEAR(expected.z, 0.02f, 1e-6f);
    for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(Velocity(particles, i)[k], expected[k], 1e-6f) << i << " " << k;

    // The same module on a world system adds the force as given.
    settings.moveWithTransform = kParticleSimulationWorld;
    force.Update(settings, state, particles, 0, 4, kSteps);
    EXPECT_NEAR(particles.velocity.x[0], expected.x + 0.02f, 1e-6f);
}

TEST_F(ForceModuleTest, PerParticleRandomsHoldAcrossFramesAndPerFrameRandomsChange)
{
    for (bool perFrame : {false, true})
    {
        ParticleBuffer buffer;
        AddParticles(buffer, 8, 5);
        ForceModule module;
        module.random.Seed(17);
        module.randomizePerFrame = perFrame;
        // Every axis random: a single constant axis sends all three down the path without randoms.
        for (MinMaxCurve* curve : {&module.x, &module.y, &module.z})
            SetRandomConstants(*curve, 0, 10);
        float previous[8];
        for (int frame = 0; frame < 3; ++frame)
        {
            const float before[8] = {buffer.velocity.x[0], buffer.velocity.x[1], buffer.velocity.x[2],
                                     buffer.velocity.x[3], buffer.velocity.x[4], buffer.velocity.x[5],
                                     buffer.velocity.x[6], buffer.velocity.x[7]};
            module.Update(settings, state, buffer, 0, 8, kSteps);
            bool same = true;
            for (size_t i = 0; i < 8; ++i)
            {
                const float delta = buffer.velocity.x[i] - before[i];
                EXPECT_GE(delta, 0.0f);
                EXPECT_LE(delta, 0.2f + 1e-6f);
                if (frame > 0)
                    same = same && std::fabs(delta - previous[i]) < 1e-7f;
                previous[i] = delta;
            }
            if (frame > 0)
            {
                EXPECT_EQ(same, !perFrame) << "frame " << frame;
            }
        }
        EXPECT_NE(buffer.velocity.x[0], buffer.velocity.x[1]) << perFrame;
    }
}

TEST_F(ForceModuleTest, ConstantForcesStillStepTheFrameGeneratorThreeTimesPerGroup)
{
    AddParticles(particles, 7, 5);
    force.random.Seed(5);
    force.randomizePerFrame = true;
    SetConstants(force, Vector3f(1, 2, 3));
    force.Update(settings, state, particles, 0, 7, kSteps);
    Random4 reference;
    reference.Seed(5);
    uint32_t expected[4], actual[4];
    for (int draw = 0; draw < 6; ++draw)
        reference.Get(expected);
    reference.Get(expected);
    force.random.Get(actual);
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ(actual[lane], expected[lane]) << lane;
}

TEST_F(ForceModuleTest, TheProceduralFormAddsTheIntegralsOfTheForceOverTheAgeSoFar)
{
    AddParticles(particles, 1, 2);
    particles.agePercent[0] = 50;
    particles.velocity.x[0] = 1;
    const Vector3f f(2, -4, 6);
    SetConstants(force, f);
    force.IntegrateProcedural(settings, state, particles);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(Velocity(particles, 0)[k], f[k] + (k == 0 ? 1 : 0), 1e-5f) << k;
        EXPECT_NEAR(Position(particles, 0)[k], 0.5f * f[k], 1e-5f) << k;
    }
}

// Stepping a ramp force F(u) = k·u over a life of L, and its closed form at each age, against
// v = L·k·u²/2 and p = L²·k·u³/6 in double precision.
TEST_F(ForceModuleTest, ARampForceTrajectoryMatchesItsOnceAndTwiceIntegratedClosedForms)
{
    const double k = 3, life = 2;
    for (int keyCount : {2, 4})
    {
        ParticleSystem* system = NewParticleSystem();
        system->force.SetEnabled(true);
        SetRamp(system->force.y, float(k), keyCount);
        ASSERT_EQ(system->force.y.optimized, keyCount == 2);
        ParticleBuffer& stepped = system->GetParticles();
        AddParticles(stepped, 1, float(life));
        const int steps = 1000;
        const float dt = float(life * 0.9 / steps);
        for (int i = 0; i < steps; ++i)
            system->UpdateParticles(0, dt);
        ASSERT_EQ(stepped.GetParticleCount(), 1u);
        const double u = 0.9;
        const double v = life * k * u * u / 2;
        const double p = life * life * k * u * u * u / 6;
        EXPECT_NEAR(stepped.velocity.y[0], v, v * 2e-3) << keyCount;
        EXPECT_NEAR(stepped.position.y[0], p, p * 2e-3) << keyCount;

        ParticleBuffer closed;
        AddParticles(closed, 5, float(life));
        for (size_t i = 0; i < 5; ++i)
            closed.agePercent[i] = 20.0f * i + 10;
        system->force.IntegrateProcedural(settings, state, closed);
        for (size_t i = 0; i < 5; ++i)
        {
            const double age = closed.agePercent[i] * 0.01;
            EXPECT_NEAR(closed.velocity.y[i], life * k * age * age / 2, 1e-5) << keyCount << " " << i;
            EXPECT_NEAR(closed.position.y[i], life * life * k * age * age * age / 6, 1e-5) << keyCount << " " << i;
        }
        DestroyParticleSystem(system);
    }
}

TEST_F(ForceModuleTest, BoundsCoverTheDisplacementOverALifeAndFollowTheMatrixInWorldSpace)
{
    SetConstants(force, Vector3f(0, -10, 4));
    Vector3f low, high;
    Matrix4x4f moved;
    moved.MakeTranslation(Vector3f(1, 2, 3));
    force.CalculateBounds(low, high, moved, 2);
    EXPECT_EQ(low, Vector3f(0, -20, 0));
    EXPECT_EQ(high, Vector3f(0, 0, 8));
    force.inWorldSpace = true;
    force.CalculateBounds(low, high, moved, 2);
    EXPECT_EQ(low, Vector3f(1, -18, 3));
    EXPECT_EQ(high, Vector3f(1, 2, 11));
}

TEST(SharedModuleOperations, SpeedRemapAndSpaceRotations)
{
    const ParticleSpeedRemap remap = ComputeSpeedRemap(2, 6);
    EXPECT_FLOAT_EQ(remap.scale, 0.25f);
    EXPECT_FLOAT_EQ(remap.offset, -0.5f);
    EXPECT_FLOAT_EQ(remap.Map(4), 0.5f);
    EXPECT_FLOAT_EQ(remap.Map(10), 1);
    EXPECT_FLOAT_EQ(remap.Map(0), 0);

    Matrix3x3f toWorld(QuarterTurnAboutY());
    Matrix3x3f toLocal = toWorld;
    toLocal.Invert();
    Matrix3x3f out, back;
    EXPECT_FALSE(SelectModuleSpaceRotation(true, true, toLocal, toWorld, out));
    EXPECT_EQ(out * Vector3f(1, 2, 3), Vector3f(1, 2, 3));
    EXPECT_TRUE(SelectModuleSpaceRotation(true, false, toLocal, toWorld, out));
    EXPECT_EQ(out * Vector3f(1, 0, 0), toLocal * Vector3f(1, 0, 0));
    EXPECT_TRUE(SelectModuleSpaceRotation(false, true, toLocal, toWorld, out));
    EXPECT_EQ(out * Vector3f(1, 0, 0), toWorld * Vector3f(1, 0, 0));
    EXPECT_TRUE(SelectModuleSpaceRotations(false, true, toLocal, toWorld, out, back));
    EXPECT_EQ(back * Vector3f(1, 0, 0), toLocal * Vector3f(1, 0, 0));
}

TEST(SharedModuleOperations, AParticlesWorldStateGoesThroughTheLocalSystemsMatrix)
{
    ParticleBuffer particles;
    AddParticles(particles, 1, 1);
    particles.position.x[0] = 1;
    particles.velocity.x[0] = 2;
    particles.animatedVelocity.y[0] = 1;
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    state.localToWorld = QuarterTurnAboutY();
    state.localToWorld.Translate(Vector3f(0, 5, 0));
    Vector3f position, velocity;
    settings.moveWithTransform = kParticleSimulationWorld;
    GetParticleWorldState(settings, state, particles, 0, position, velocity);
    EXPECT_EQ(position, Vector3f(1, 0, 0));
    EXPECT_EQ(velocity, Vector3f(2, 1, 0));
    settings.moveWithTransform = kParticleSimulationLocal;
    GetParticleWorldState(settings, state, particles, 0, position, velocity);
    EXPECT_EQ(position, Vector3f(0, 5, -1));
    EXPECT_EQ(velocity, Vector3f(0, 1, -2));
}
