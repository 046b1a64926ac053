#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

// The next draw of a generator seeded with seed after `draws` draws.
uint32_t LaneAfter(uint32_t seed, int draws)
{
    Random4 random;
    random.Seed(seed);
    uint32_t out[4];
    for (int i = 0; i <= draws; ++i)
        random.Get(out);
    return out[0];
}

uint32_t NextLane(Random4& random)
{
    uint32_t out[4];
    random.Get(out);
    return out[0];
}

// Room for count particles, their start values left to the module.
void MakeRoom(ParticleBuffer& particles, size_t count)
{
    particles.Reserve(32);
    particles.Resize(count);
}

struct Fixture
{
    Fixture()
    {
        settings.ResetToDefaults();
        initial.random.Seed(11);
    }
    ParticleSystemMainSettings settings;
    InitialModule initial;
    ParticleBuffer particles;
};
} // namespace

TEST(InitialModuleParticles, StartValuesComeFromTheSpawnTransformAndTheCurves)
{
    Fixture f;
    SetConstant(f.initial.startLifetime, 2);
    SetConstant(f.initial.startSize, -3);
    f.initial.startColor.maxColor = ColorRGBA32(10, 20, 30, 40);
    Matrix4x4f spawn;
    spawn.MakeBasisAndPosition(Vector3f(1, 2, 3), Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -3, 0));
    MakeRoom(f.particles, 3);
    f.initial.InitializeParticles(f.settings, f.particles, spawn, 0, 2.5f);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(f.particles.position.y[i], 2);
        EXPECT_FLOAT_EQ(f.particles.velocity.y[i], -1);
        EXPECT_EQ(f.particles.velocity.z[i], 0);
        EXPECT_FLOAT_EQ(f.particles.invStartLifetime[i], 0.5f);
        EXPECT_EQ(f.particles.size.x[i], 0);
        EXPECT_EQ(f.particles.agePercent[i], 0);
        // The white emit colour leaves the start colour as it is.
        const ColorRGBA32 c = f.particles.color[i];
        EXPECT_TRUE(c.r == 10 && c.g == 20 && c.b == 30 && c.a == 40);
    }
    // The block's first draw gives the seeds.
    EXPECT_EQ(f.particles.randomSeed[0], LaneAfter(11, 0));
    // A block takes five draws without per-axis values.
    EXPECT_EQ(NextLane(f.initial.random), LaneAfter(11, 5));

    // A first index at the count writes and draws nothing.
    f.particles.position.y[0] = 7;
    f.initial.InitializeParticles(f.settings, f.particles, spawn, 4, 0);
    EXPECT_EQ(f.particles.position.y[0], 7);
    EXPECT_EQ(NextLane(f.initial.random), LaneAfter(11, 6));
}

TEST(InitialModuleParticles, RotationDirectionFollowsTheSaltedRandomOfTheSeed)
{
    for (float fraction : {0.0f, 1.0f, 0.5f})
    {
        Fixture f;
        SetConstant(f.initial.startRotation, 2);
        f.initial.randomizeRotationDirection = fraction;
        MakeRoom(f.particles, 16);
        f.initial.InitializeParticles(f.settings, f.particles, Matrix4x4f::identity, 0, 0);
        for (size_t i = 0; i < 16; ++i)
        {
            const bool keeps = ParticleRandom01(f.particles.randomSeed[i], kRotationDirectionRandomSalt) > fraction;
            EXPECT_EQ(f.particles.rotation.z[i], keeps ? 2 : -2) << fraction << " " << i;
            if (fraction == 1.0f)
            {
                EXPECT_EQ(f.particles.rotation.z[i], -2);
            }
        }
    }
}

TEST(InitialModuleParticles, PerAxisSizesAndRotationsDrawOnlyWhereTheBufferKeepsThem)
{
    struct Case
    {
        bool bufferAxes, size3D;
        int draws;
    };
    const Case cases[] = {{false, true, 5}, {true, false, 5}, {true, true, 7}};
    for (const Case& c : cases)
    {
        Fixture f;
        f.initial.size3D = c.size3D;
        SetConstant(f.initial.startSize, 2);
        SetConstant(f.initial.startSizeY, 3);
        SetConstant(f.initial.startSizeZ, 4);
        f.initial.emitSizeScale = Vector3f(1, 10, 100);
        if (c.bufferAxes)
            f.particles.Ensure3DSize();
        MakeRoom(f.particles, 4);
        f.initial.InitializeParticles(f.settings, f.particles, Matrix4x4f::identity, 0, 0);
        EXPECT_EQ(NextLane(f.initial.random), LaneAfter(11, c.draws)) << c.bufferAxes << c.size3D;
        EXPECT_EQ(f.particles.size.x[0], 2);
        if (!c.bufferAxes)
            continue;
        EXPECT_EQ(f.particles.size.y[0], c.size3D ? 30 : 20);
        EXPECT_EQ(f.particles.size.z[0], c.size3D ? 400 : 200);
    }

    Fixture f;
    f.initial.rotation3D = true;
    SetConstant(f.initial.startRotationX, 1);
    SetConstant(f.initial.startRotationY, 2);
    f.particles.Ensure3DRotation();
    MakeRoom(f.particles, 4);
    f.initial.InitializeParticles(f.settings, f.particles, Matrix4x4f::identity, 0, 0);
    EXPECT_EQ(NextLane(f.initial.random), LaneAfter(11, 7));
    EXPECT_EQ(f.particles.rotation.x[2], 1);
    EXPECT_EQ(f.particles.rotation.y[2], 2);
}

TEST(InitialModuleParticles, GravityAddsTheModifiedSceneGravityAndClearsThePerFrameVelocity)
{
    Fixture f;
    ParticleSystemState state;
    state.time = 1;
    AddParticles(f.particles, 8, 5);
    for (size_t i = 0; i < 8; ++i)
        f.particles.animatedVelocity.x[i] = 3;
    const float steps[4] = {0.5f, 0.5f, 0.5f, 0.5f};

    // A zero modifier gives no gravity whatever its curves, and without physics no warning either.
    f.initial.gravityModifier.minMaxState = kMinMaxCurveCurve;
    f.initial.gravityModifier.scalar = 0;
    f.initial.gravityModifier.BuildOptimized();
    EXPECT_EQ(SqrMagnitude(f.initial.GetGravity()), 0);

    ParticleTestPhysics physics(Vector3f(0, -10, 0));
    SetConstant(f.initial.gravityModifier, 2);
    EXPECT_EQ(f.initial.GetGravity().y, -10);
    f.initial.Update(f.settings, state, f.particles, 0, 8, steps, false);
    EXPECT_FLOAT_EQ(f.particles.velocity.y[5], -10);
    EXPECT_EQ(f.particles.animatedVelocity.x[5], 0);

    // Local simulation turns gravity into the simulation space: here a quarter turn about z.
    f.settings.moveWithTransform = kParticleSimulationLocal;
    state.worldToLocal.MakeBasisAndPosition(Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(-1, 0, 0),
                                            Vector3f(0, 0, 1));
    f.initial.Update(f.settings, state, f.particles, 0, 4, steps, false);
    EXPECT_FLOAT_EQ(f.particles.velocity.x[0], 10);

    // Between two constants each particle takes its own salted place.
    f.settings.moveWithTransform = kParticleSimulationWorld;
    f.initial.gravityModifier.minMaxState = kMinMaxCurveRandomBetweenConstants;
    f.initial.gravityModifier.minCurve = AnimationCurve();
    f.initial.gravityModifier.BuildOptimized();
    for (size_t i = 0; i < 8; ++i)
        f.particles.velocity.y[i] = 0;
    f.initial.Update(f.settings, state, f.particles, 0, 8, steps, false);
    for (size_t i = 0; i < 8; ++i)
    {
        const float m = f.initial.gravityModifier.Evaluate(
            1.0f / 5.0f, ParticleRandom01(f.particles.randomSeed[i], kGravityModifierRandomSalt));
        EXPECT_FLOAT_EQ(f.particles.velocity.y[i], -10 * m * 0.5f) << i;
    }

    // Gravity too weak to matter adds nothing.
    physics.gravity = Vector3f(0, -0.00009f, 0);
    f.initial.gravityModifier.minMaxState = kMinMaxCurveConstant;
    f.initial.gravityModifier.BuildOptimized();
    f.particles.velocity.y[0] = 0;
    f.initial.Update(f.settings, state, f.particles, 0, 4, steps, false);
    EXPECT_EQ(f.particles.velocity.y[0], 0);
}
