#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace particletests;

namespace
{
constexpr const char* kPrecisionMessage =
    "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.";

class ParticleSystemSimulate : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    // A looping, prewarming system of constant life emitting rate particles a second.
    ParticleSystem* New(float duration, float lifetime, float rate)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        ParticleSystemMainSettings& settings = system->GetSettings();
        settings.lengthInSec = duration;
        settings.looping = true;
        settings.prewarm = true;
        settings.autoRandomSeed = false;
        ResetToConstant(system->GetInitialModule().startLifetime, lifetime);
        ResetToConstant(system->emission.rateOverTime, rate);
        // Play on awake started it before these settings; the test's Play restarts it.
        system->Stop(false);
        return system;
    }
    std::vector<ParticleSystem*> systems;
};
} // namespace

TEST_F(ParticleSystemSimulate, ThePrewarmWindowEndsOnWholeCyclesAndTheSpanFollowsTheSpeed)
{
    struct Case
    {
        const char* name;
        float duration;
        float lifetime;
        float speed;
        bool prewarm;
        float t;
        float time;
        float span;
    };
    const Case cases[] = {
        {"window from 1 to 6", 2, 5, 1, true, 0, 1, 5}, {"standing still", 2, 5, 0, true, 0, 1, 5000},
        {"twice the speed", 2, 5, 2, true, 0, 1, 2.5f}, {"no prewarm keeps the start at 0", 2, 5, 1, false, 0, 0, 0},
        {"no prewarm, later", 4, 1, 1, false, 3, 2, 1},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* system = New(c.duration, c.lifetime, 10);
        system->GetSettings().simulationSpeed = c.speed;
        system->GetSettings().prewarm = c.prewarm;
        float span = -1;
        ASSERT_TRUE(system->ComputePrewarmStart(c.t, span)) << c.name;
        EXPECT_FLOAT_EQ(system->GetState().time, c.time) << c.name;
        EXPECT_NEAR(span, c.span, 1e-3f) << c.name;
    }
    // Nothing of a finished, non-looping system would be alive.
    ParticleSystem* finished = New(2, 1, 10);
    finished->GetSettings().looping = false;
    float span = 0;
    EXPECT_FALSE(finished->ComputePrewarmStart(3.5f, span));
}

TEST_F(ParticleSystemSimulate, PlayPrewarmsALoopWhichThenStartsItsCycleAfresh)
{
    ParticleSystem* looping = New(2, 5, 10);
    looping->Play(true);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_GE(looping->GetActiveIndex(), 0);
    EXPECT_EQ(looping->GetState().time, 0);
    // Five seconds at ten a second, the oldest just dying.
    const size_t count = looping->GetParticles().GetParticleCount();
    EXPECT_GE(count, 48u);
    EXPECT_LE(count, 51u);

    ParticleSystem* once = New(2, 5, 10);
    once->GetSettings().looping = false;
    once->Play(true);
    EXPECT_EQ(once->GetParticles().GetParticleCount(), 0u);
}

TEST_F(ParticleSystemSimulate, AVanishingStepLogsThePrecisionIssueOnceAndLeavesTheSystemStopped)
{
    ParticleSystem* system = New(1e9f, 5, 10);
    LogCapture log;
    system->Play(true);
    EXPECT_EQ(log.Count(kPrecisionMessage), 1);
    EXPECT_EQ(system->GetState().playState, kParticleSystemStopped);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 0u);
}

TEST_F(ParticleSystemSimulate, SimulatingWithoutRestartAdvancesThePresentStateAndPauses)
{
    ParticleSystem* system = New(2, 5, 0);
    system->GetSettings().prewarm = false;
    system->Play(true);
    AddParticles(system->GetParticles(), 3, 2);
    system->Simulate(kParticleSimulateFixedSteps, 0.505f);
    EXPECT_EQ(system->GetState().playState, kParticleSystemPaused);
    EXPECT_EQ(system->GetActiveIndex(), -1);
    EXPECT_FALSE(system->GetState().needsRestart);
    EXPECT_NEAR(system->GetParticles().agePercent[0], 25, 1e-3f);
    EXPECT_NEAR(system->GetState().time, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemSimulate, SubEmitterChainsCountOnceEvenWhenTheyNameEachOther)
{
    ParticleSystem* a = New(2, 2, 0);
    ParticleSystem* b = New(2, 3, 0);
    ParticleSystem* c = New(2, 4, 0);
    a->sub.subEmitters[0].emitter = b;
    b->sub.subEmitters[0].emitter = a;
    EXPECT_FLOAT_EQ(a->MaxLifetimeWithSubEmitters(2), 5);
    // A chain a → b → c adds every life along it.
    b->sub.subEmitters.push_back(b->sub.subEmitters[0]);
    b->sub.subEmitters[1].emitter = c;
    EXPECT_FLOAT_EQ(a->MaxLifetimeWithSubEmitters(2), 9);
    // Itself as its own child is skipped.
    c->sub.subEmitters[0].emitter = c;
    EXPECT_FLOAT_EQ(c->MaxLifetimeWithSubEmitters(1), 0);
}

TEST_F(ParticleSystemSimulate, AClosedFormRestartMakesTheParticlesSteppingWould)
{
    std::vector<float> depths[2];
    for (int closedForm = 0; closedForm < 2; ++closedForm)
    {
        // A life a little longer than the span's whole tenths, so no particle dies on the last step's edge.
        ParticleSystem* system = New(5, 2.05f, 10);
        system->GetSettings().looping = false;
        system->GetSettings().prewarm = false;
        system->GetSettings().randomSeed = 7;
        // Wind zones make a system unpredictable without touching it when there are none.
        system->externalForces.SetEnabled(closedForm == 0);
        // Along the emitter's z, where depth follows from age alone.
        system->shape.SetEnabled(false);
        system->Simulate(kParticleSimulateRestart | kParticleSimulateFixedSteps, 3);
        EXPECT_EQ(system->GetState().isProcedural, closedForm == 1);
        EXPECT_EQ(system->GetState().playState, kParticleSystemPaused);
        const ParticleBuffer& particles = system->GetParticles();
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        {
            // At the constant start speed of 5 along z, depth is 5 × age.
            EXPECT_NEAR(particles.position.z[i], 5 * particles.agePercent[i] * 0.01f * 2.05f, 1e-3f) << closedForm;
            depths[closedForm].push_back(particles.position.z[i]);
        }
        std::sort(depths[closedForm].begin(), depths[closedForm].end());
    }
    ASSERT_EQ(depths[0].size(), depths[1].size());
    EXPECT_GT(depths[1].size(), 15u);
    for (size_t i = 0; i < depths[0].size(); ++i)
        EXPECT_NEAR(depths[0][i], depths[1][i], 0.02f) << i;
}

TEST_F(ParticleSystemSimulate, VelocityAndRotationOverLifetimeCarryParticlesAlikeByStepsAndClosedForm)
{
    for (int closedForm = 0; closedForm < 2; ++closedForm)
    {
        ParticleSystem* system = New(5, 2.05f, 10);
        system->GetSettings().looping = false;
        system->GetSettings().prewarm = false;
        system->externalForces.SetEnabled(closedForm == 0);
        system->shape.SetEnabled(false);
        system->velocity.SetEnabled(true);
        ResetToConstant(system->velocity.x, 4);
        RotationModule& rotation = system->GetRotationModule();
        rotation.SetEnabled(true);
        ResetToConstant(rotation.curve, 2);
        system->GetInitialModule().randomizeRotationDirection = 0.5f;
        system->Simulate(kParticleSimulateRestart | kParticleSimulateFixedSteps, 3);
        ASSERT_EQ(system->GetState().isProcedural, closedForm == 1);
        const ParticleBuffer& particles = system->GetParticles();
        ASSERT_GT(particles.GetParticleCount(), 15u);
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        {
            const float age = particles.agePercent[i] * 0.01f * 2.05f;
            EXPECT_NEAR(particles.position.x[i], 4 * age, 1e-3f) << closedForm << " " << i;
            EXPECT_NEAR(particles.position.z[i], 5 * age, 1e-3f) << closedForm << " " << i;
            const float sign = RotationDirection(particles.randomSeed[i], 0.5f);
            EXPECT_NEAR(particles.rotation.z[i], sign * 2 * age, 1e-3f) << closedForm << " " << i;
        }
    }
}

TEST_F(ParticleSystemSimulate, AClosedFormRestartBearsItsParticlesOnTheShape)
{
    ParticleSystem* system = New(5, 2.05f, 10);
    system->GetSettings().looping = false;
    system->GetSettings().prewarm = false;
    system->externalForces.SetEnabled(false);
    system->shape.type = kSphereSurface;
    system->shape.radius = 2;
    system->Simulate(kParticleSimulateRestart | kParticleSimulateFixedSteps, 3);
    ASSERT_TRUE(system->GetState().isProcedural);
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_GT(particles.GetParticleCount(), 15u);
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        // Out from the sphere's surface at the start speed of 5 for the particle's age.
        const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
        EXPECT_NEAR(Magnitude(p), 2 + 5 * particles.agePercent[i] * 0.01f * 2.05f, 2e-3f) << i;
    }
}

TEST_F(ParticleSystemSimulate, AClosedFormRestartChoosesTheLitParticlesAmongAllItMakes)
{
    for (float ratio : {0.0f, 1.0f})
    {
        SCOPED_TRACE(ratio);
        ParticleSystem* system = New(5, 2.05f, 10);
        system->GetSettings().looping = false;
        system->GetSettings().prewarm = false;
        system->externalForces.SetEnabled(false);
        system->lights.SetEnabled(true);
        system->lights.randomDistribution = false;
        system->lights.ratio = ratio;
        system->Simulate(kParticleSimulateRestart | kParticleSimulateFixedSteps, 3);
        ASSERT_TRUE(system->GetState().isProcedural);
        const ParticleBuffer& particles = system->GetParticles();
        ASSERT_GT(particles.GetParticleCount(), 15u);
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            EXPECT_EQ(particles.lightFlags.Get(i), ratio == 1.0f) << i;
    }
}
