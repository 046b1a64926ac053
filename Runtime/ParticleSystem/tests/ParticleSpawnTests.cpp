#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
// One step per frame up to 0.05 s.
constexpr ParticleStepSettings kSteps{0.05f, 0.02f};
constexpr float kStep = 1.0f / 32.0f;

AnimationCurve OneKey(float value)
{
    const Keyframe key(0, value, 0, 0);
    AnimationCurve curve;
    curve.Assign(&key, &key + 1);
    return curve;
}

void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

void SetBetweenConstants(MinMaxCurve& curve, float lo, float hi)
{
    curve.minMaxState = kMinMaxCurveRandomBetweenConstants;
    curve.scalar = 1;
    curve.minCurve = OneKey(lo);
    curve.maxCurve = OneKey(hi);
    curve.BuildOptimized();
}

// Lanes of the four-lane generator: the n-th draw of a generator seeded with seed.
std::vector<uint32_t> Draw(uint32_t seed, int n)
{
    Random4 random;
    random.Seed(seed);
    uint32_t out[4] = {};
    for (int i = 0; i <= n; ++i)
        random.Get(out);
    return std::vector<uint32_t>(out, out + 4);
}

Vector3f PositionOf(const ParticleBuffer& particles, size_t i)
{
    return Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
}

class ParticleSpawn : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    // Playing with its emission left to the test, its start values seeded with 77.
    ParticleSystem* NewSystem(bool emits = false)
    {
        ParticleSystem* system = NewParticleSystem();
        system->emission.SetEnabled(emits);
        // Born at the emitter and moving along its z, so the spawn's own arithmetic is what shows.
        system->shape.SetEnabled(false);
        system->GetSettings().autoRandomSeed = false;
        system->GetSettings().randomSeed = 77;
        Restart(system);
        systems.push_back(system);
        return system;
    }
    // Playing afresh from the settings' seed: activation already played from an automatic one.
    static void Restart(ParticleSystem* system)
    {
        system->Stop(false);
        system->Play(true);
    }
    static void Frame(float deltaTime)
    {
        GetParticleSystemManager().Update(deltaTime, kSteps);
        GetParticleSystemManager().EndUpdate();
    }
    static void MoveTo(ParticleSystem* system, const Vector3f& position)
    {
        static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetPosition(position);
    }
    std::vector<ParticleSystem*> systems;
};
} // namespace

TEST_F(ParticleSpawn, NewParticlesCloseTheGapBehindTheLiveOnes)
{
    // The seeds tell the new particles apart: the first block's draw gives four, the second block's
    // (five draws later) the fifth.
    const std::vector<uint32_t> first = Draw(77, 0);
    const std::vector<uint32_t> second = Draw(77, 5);
    const uint32_t seeds[5] = {first[0], first[1], first[2], first[3], second[0]};

    struct Case
    {
        uint64_t spawned;
        std::vector<int> order;
    };
    const Case cases[] = {{5, {2, 3, 4, 0, 1}}, {3, {0, 1, 2}}};
    for (const Case& c : cases)
    {
        ParticleSystem* system = NewSystem();
        ParticleBuffer& particles = system->GetParticles();
        AddParticles(particles, 5, 10);
        system->Emit(0, c.spawned, 0, kStep, 0);
        ASSERT_EQ(particles.GetParticleCount(), 5 + c.spawned);
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(particles.randomSeed[i], i);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(particles.randomSeed[5 + i], seeds[c.order[i]]) << c.spawned << " " << i;
    }
}

TEST_F(ParticleSpawn, TheParticleLimitCutsEveryBatch)
{
    ParticleSystem* system = NewSystem();
    system->GetInitialModule().maxNumParticles = 8;
    AddParticles(system->GetParticles(), 5, 10);
    system->Emit(0, 10, 0, kStep, 0);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 8u);
    system->Emit(0, 1u << 30, 0, kStep, 0);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 8u);

    // A negative limit loads as 0: a system emitting a thousand a second never holds one.
    ParticleSystem* capped = NewSystem(true);
    capped->GetInitialModule().maxNumParticles = -5;
    capped->GetInitialModule().Validate();
    SetConstant(capped->emission.rateOverTime, 1000);
    capped->emission.m_BurstCount = 1;
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame(kStep);
        EXPECT_EQ(capped->GetParticles().GetParticleCount(), 0u);
    }
}

// A damaged limit near 2^31 with a burst as large asked each stream for gigabytes; the read's cap
// bounds what the spawn takes.
TEST_F(ParticleSpawn, AHugeStoredLimitWithAHugeBurstTakesOnlyTheCappedMemory)
{
    ParticleSystem* system = NewSystem();
    InitialModule& initial = system->GetInitialModule();
    initial.maxNumParticles = INT32_MAX;
    initial.Validate();
    ASSERT_EQ(initial.maxNumParticles, InitialModule::kMaxStoredParticleLimit);
    const BaseAllocator& allocator = *AllocatorRegistryInstance().GetAllocator(kMemParticles);
    const size_t usedBefore = allocator.GetUsedBytes();
    system->Emit(0, uint64_t(INT32_MAX), 0, kStep, 0);
    const size_t limit = size_t(InitialModule::kMaxStoredParticleLimit);
    ParticleBuffer& particles = system->GetParticles();
    EXPECT_EQ(particles.GetParticleCount(), limit);
    EXPECT_EQ(particles.GetCapacity(), limit);
    // Fifteen four-byte streams a particle without optional ones; a tenth more for the allocator.
    EXPECT_LE(allocator.GetUsedBytes() - usedBefore, limit * 15 * 4 * 11 / 10);
}

TEST_F(ParticleSpawn, RateParticlesAreSpreadOverTheStepAndBurstsBornAtItsEnd)
{
    ParticleSystem* system = NewSystem();
    SetConstant(system->GetInitialModule().startLifetime, 0.3f);
    SetConstant(system->GetInitialModule().startSpeed, 2);
    system->GetState().emissionState.spacing = 0.25f;
    system->GetState().emissionState.accumulator = 0.5f;
    // Four by rate, two by burst, one second.
    system->Emit(4, 6, 0, 1, 0);
    const ParticleBuffer& particles = system->GetParticles();
    // Born 0.875, 0.625 and 0.375 s before the end, three of the four by rate outlived 0.3 s and died
    // in the call; the first by rate took the last burst particle's place when the second died, and so
    // on.
    ASSERT_EQ(particles.GetParticleCount(), 3u);
    float ages[3];
    for (int i = 0; i < 3; ++i)
        ages[i] = particles.agePercent[i];
    EXPECT_NEAR(ages[0], 0.125f / 0.3f * 100, 1e-3f);
    EXPECT_EQ(ages[1], 0);
    EXPECT_EQ(ages[2], 0);
    // Advanced along the spawn direction for the time each has lived.
    EXPECT_NEAR(particles.position.z[0], 0.25f, 1e-6f);
    EXPECT_EQ(particles.position.z[1], 0);
    EXPECT_EQ(particles.velocity.z[1], 2);

    // With a long life every birth fraction shows in the age.
    ParticleSystem* lasting = NewSystem();
    lasting->GetState().emissionState.spacing = 0.25f;
    lasting->GetState().emissionState.accumulator = 0.5f;
    lasting->Emit(4, 4, 0, 1, 0);
    const float fractions[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(lasting->GetParticles().agePercent[i], fractions[i] * 100 / 5) << i;
}

// A world-space emitter moving at (2, 0, 0) emits 64 particles a second, two a step, with start
// speeds between 1 and 3 along z, under gravity (0, −8, 0) times a modifier between 0.5 and 1.5.
TEST_F(ParticleSpawn, AMovingEmitterLeavesTheClosedFormTrail)
{
    ParticleTestPhysics physics(Vector3f(0, -8, 0));
    ParticleSystem* system = NewParticleSystem();
    systems.push_back(system);
    system->GetSettings().moveWithTransform = kParticleSimulationWorld;
    system->GetSettings().autoRandomSeed = false;
    system->GetSettings().randomSeed = 4321;
    system->shape.SetEnabled(false);
    InitialModule& initial = system->GetInitialModule();
    SetBetweenConstants(initial.startSpeed, 1, 3);
    SetBetweenConstants(initial.gravityModifier, 0.5f, 1.5f);
    SetConstant(system->emission.rateOverTime, 64);
    system->emission.SetEnabled(false);
    Restart(system);
    // A first frame at rest measures no velocity; emission starts with the second.
    Frame(kStep);
    system->emission.SetEnabled(true);
    const Vector3f velocity(2, 0, 0);
    const int frames = 6;
    for (int j = 1; j <= frames; ++j)
    {
        MoveTo(system, velocity * (kStep * j));
        Frame(kStep);
    }

    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), size_t(2 * frames));
    for (int j = 1; j <= frames; ++j)
    {
        const std::vector<uint32_t> seeds = Draw(4321, 5 * (j - 1));
        for (int k = 0; k < 2; ++k)
        {
            const size_t i = 2 * (j - 1) + k;
            ASSERT_EQ(particles.randomSeed[i], seeds[k]) << i;
            const float speed = 1 + 2 * ParticleRandom01(seeds[k], kStartSpeedRandomSalt);
            const float modifier = 0.5f + ParticleRandom01(seeds[k], kGravityModifierRandomSalt);
            const float gravity = -8 * modifier;
            // Born at fraction k / 2 of step j, back along the emitter's path from where it stood at
            // the step's end, then advanced step by step.
            const float born = 0.5f * k;
            const float lived = kStep * born;
            Vector3f v(0, gravity * lived, speed);
            Vector3f p = velocity * (kStep * j) - velocity * lived + v * lived;
            for (int later = j + 1; later <= frames; ++later)
            {
                v.y += gravity * kStep;
                p += v * kStep;
            }
            const float age = (lived + kStep * (frames - j)) * 100 / 5;
            EXPECT_NEAR(particles.velocity.y[i], v.y, 1e-4f) << i;
            EXPECT_NEAR(particles.velocity.z[i], v.z, 1e-5f) << i;
            EXPECT_NEAR(particles.position.x[i], p.x, 1e-4f) << i;
            EXPECT_NEAR(particles.position.y[i], p.y, 1e-4f) << i;
            EXPECT_NEAR(particles.position.z[i], p.z, 1e-4f) << i;
            EXPECT_NEAR(particles.agePercent[i], age, 1e-3f) << i;
        }
    }
}

TEST_F(ParticleSpawn, LocalSimulationSpawnsAtTheOriginWithoutBackOffset)
{
    ParticleSystem* system = NewSystem(true);
    SetConstant(system->emission.rateOverTime, 64);
    SetConstant(system->GetInitialModule().startSpeed, 0);
    Frame(kStep);
    for (int j = 1; j <= 3; ++j)
    {
        MoveTo(system, Vector3f(5.0f * j, 0, 0));
        Frame(kStep);
    }
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_GT(particles.GetParticleCount(), 0u);
    EXPECT_EQ(SqrMagnitude(system->GetState().emitterVelocity), 0);
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        EXPECT_EQ(SqrMagnitude(PositionOf(particles, i)), 0) << i;
}

TEST_F(ParticleSpawn, InheritedVelocityAtBirthStaysAndEveryFrameFollowsTheEmitter)
{
    struct Case
    {
        InheritVelocityMode mode;
        bool fallingCurve;
    };
    for (const Case& c : {Case{kInheritVelocityInitial, false}, Case{kInheritVelocityCurrent, false},
                          Case{kInheritVelocityInitial, true}})
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        system->GetSettings().moveWithTransform = kParticleSimulationWorld;
        SetConstant(system->GetInitialModule().startSpeed, 0);
        SetConstant(system->GetInitialModule().startLifetime, 1);
        system->emission.SetEnabled(false);
        system->shape.SetEnabled(false);
        InheritVelocityModule& inherit = system->inheritVelocity;
        inherit.SetEnabled(true);
        inherit.m_Mode = c.mode;
        if (c.fallingCurve)
        {
            inherit.m_Curve.minMaxState = kMinMaxCurveCurve;
            const Keyframe keys[2] = {Keyframe(0, 1, -1, -1), Keyframe(1, 0, -1, -1)};
            inherit.m_Curve.maxCurve.Assign(keys, keys + 2);
            inherit.m_Curve.scalar = 1;
            inherit.m_Curve.BuildOptimized();
        }
        else
            SetConstant(inherit.m_Curve, c.mode == kInheritVelocityCurrent ? 0.5f : 1.0f);
        system->Play(true);
        Frame(kStep);
        // Moving at (4, 0, 0), one burst particle is born at the end of the step.
        MoveTo(system, Vector3f(4 * kStep, 0, 0));
        Frame(kStep);
        system->Emit(0, 1, system->GetState().time, kStep, 0);
        const ParticleBuffer& particles = system->GetParticles();
        ASSERT_EQ(particles.GetParticleCount(), 1u);
        EXPECT_FLOAT_EQ(particles.velocity.x[0], c.mode == kInheritVelocityInitial && !c.fallingCurve ? 4.0f : 0.0f);

        // Moving on for a frame, then standing for one.
        MoveTo(system, Vector3f(8 * kStep, 0, 0));
        Frame(kStep);
        const float movingX = particles.position.x[0];
        const float movingAnimated = particles.animatedVelocity.x[0];
        Frame(kStep);
        const float standingAnimated = particles.animatedVelocity.x[0];
        const float age = particles.agePercent[0] * 0.01f;
        switch (c.mode)
        {
        case kInheritVelocityInitial:
            if (c.fallingCurve)
            {
                // The velocity of its birth, faded by its age at the start of the step (one-second life).
                EXPECT_NEAR(standingAnimated, 4 * (1 - (age - kStep)), 1e-4f);
                EXPECT_GT(movingAnimated, standingAnimated);
            }
            else
            {
                EXPECT_FLOAT_EQ(particles.velocity.x[0], 4);
                EXPECT_EQ(standingAnimated, 0);
            }
            break;
        case kInheritVelocityCurrent:
            EXPECT_FLOAT_EQ(movingAnimated, 2);
            // Born where the emitter stood, then half its velocity for a step.
            EXPECT_NEAR(movingX, 4 * kStep + 2 * kStep, 1e-6f);
            EXPECT_EQ(standingAnimated, 0);
            EXPECT_EQ(particles.velocity.x[0], 0);
            break;
        }

        // Local simulation stops every per-frame share, but keeps what birth gave the velocity.
        system->GetSettings().moveWithTransform = kParticleSimulationLocal;
        MoveTo(system, Vector3f(12 * kStep, 0, 0));
        Frame(kStep);
        EXPECT_EQ(particles.animatedVelocity.x[0], 0);
    }
}

TEST(InheritVelocityModuleLoad, AFactorBeyondTheRangeIsClampedByTheNextLoad)
{
    InheritVelocityModule module;
    module.m_Curve.scalar = 200000;
    module.m_Curve.BuildOptimized();
    EXPECT_EQ(module.m_Curve.scalar, 200000);
    module.Validate();
    EXPECT_EQ(module.m_Curve.scalar, 100000);
}
