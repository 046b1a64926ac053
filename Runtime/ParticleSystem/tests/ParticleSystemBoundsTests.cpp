#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
void SetBetweenConstants(MinMaxCurve& value, float lower, float upper)
{
    const Keyframe low(0, lower, 0, 0), high(0, upper, 0, 0);
    value.minMaxState = kMinMaxCurveRandomBetweenConstants;
    value.scalar = 1;
    value.minCurve.Assign(&low, &low + 1);
    value.maxCurve.Assign(&high, &high + 1);
    value.BuildOptimized();
}

class ParticleSystemBounds : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    // Bounds from the particles, unless closedForm: a predictable system takes them from its settings.
    ParticleSystem* New(bool closedForm = false)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        system->GetState().isProcedural = closedForm;
        return system;
    }
    ParticleSystemRenderer* AddRenderer(ParticleSystem& system)
    {
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->ResetToDefaults();
        system.GetGameObjectPtr()->AttachComponent(*renderer);
        return renderer;
    }
    static void ExpectBox(const ParticleSystemState& state, const Vector3f& lo, const Vector3f& hi)
    {
        for (int a = 0; a < 3; ++a)
        {
            EXPECT_NEAR(state.boundsMin[a], lo[a], 1e-5f) << "axis " << a;
            EXPECT_NEAR(state.boundsMax[a], hi[a], 1e-5f) << "axis " << a;
        }
    }
    std::vector<ParticleSystem*> systems;
};

TEST_F(ParticleSystemBounds, AnEmptySystemIsItsEmitterGrownByTheDrawnSizeAndThePivot)
{
    ParticleSystem* system = New();
    system->GetInitialModule().startSize.scalar = 2;
    system->UpdateBounds();
    // 0.71 of the largest start size on every side, around the emitter's own origin.
    ExpectBox(system->GetState(), Vector3f(-1.42f, -1.42f, -1.42f), Vector3f(1.42f, 1.42f, 1.42f));

    AddRenderer(*system)->m_Pivot = Vector3f(0.5f, -1, 0.25f);
    system->ReadRendererForBounds();
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(-2.42f, -2.42f, -2.42f), Vector3f(2.42f, 2.42f, 2.42f));
}

TEST_F(ParticleSystemBounds, ParticlesAndTheTailsOfStretchedOnesSpanTheBox)
{
    ParticleSystem* system = New();
    system->GetInitialModule().startSize.scalar = 0;
    ParticleBuffer& particles = system->GetParticles();
    AddParticles(particles, 3, 1);
    particles.position.x[0] = -1;
    particles.position.y[1] = 4;
    particles.position.z[2] = 2;
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(-1, 0, 0), Vector3f(0, 4, 2));
    // The padding lane repeats the last particle.
    EXPECT_EQ(particles.position.z.data()[3], 2);

    ParticleSystemRenderer* renderer = AddRenderer(*system);
    renderer->m_RenderMode = kParticleRenderStretchedBillboard;
    renderer->m_VelocityScale = 0.5f;
    renderer->m_LengthScale = 2;
    // At rest a stretched particle is only its position; moving, its tail lies v × (0.5 + 2 × size / |v|)
    // behind it.
    system->ReadRendererForBounds();
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(-1, 0, 0), Vector3f(0, 4, 2));
    particles.velocity.x[1] = 4;
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(-4, 0, 0), Vector3f(0, 4, 2));
}

TEST_F(ParticleSystemBounds, TheRendererTakesTheWorldBoundsAfterTheFramesSimulation)
{
    ParticleSystem* system = New();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    system->GetInitialModule().startSize.scalar = 0;
    system->emission.SetEnabled(false);
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetPosition(Vector3f(10, 0, 0));
    system->Play(true);
    system->GetState().isProcedural = false;
    AddParticles(system->GetParticles(), 1, 10);
    system->GetParticles().velocity.y[0] = 1;
    GetParticleSystemManager().Update(0.02f, ParticleStepSettings{0.03f, 0.02f});
    GetParticleSystemManager().EndUpdate();
    // Local space: the particle 0.02 up from the emitter, moved to where the emitter is.
    const AABB& world = renderer->GetSystemWorldBounds();
    EXPECT_NEAR(world.m_Center.x, 10, 1e-5f);
    EXPECT_NEAR(world.m_Center.y, 0.02f, 1e-5f);
    EXPECT_NEAR(world.m_Extent.y, 0, 1e-5f);
    renderer->UpdateTransformInfo();
    EXPECT_NEAR(renderer->GetWorldAABB().m_Center.x, 10, 1e-5f);
    EXPECT_NEAR(renderer->GetLocalAABB().m_Center.x, 0, 1e-5f);
}

TEST_F(ParticleSystemBounds, OnlySystemsThatFollowFromTheirSettingsRunProcedurally)
{
    const struct
    {
        const char* what;
        void (*change)(ParticleSystem&);
        bool procedural;
    } cases[] = {
        {"the defaults", [](ParticleSystem&) {}, true},
        {"world space", [](ParticleSystem& s) { s.GetSettings().moveWithTransform = kParticleSimulationWorld; }, false},
        {"distance emission", [](ParticleSystem& s) { s.emission.rateOverDistance.scalar = 1; }, false},
        {"noise", [](ParticleSystem& s) { s.noise.SetEnabled(true); }, false},
        {"trails", [](ParticleSystem& s) { s.GetTrailModule().SetEnabled(true); }, false},
        {"a gravity curve",
         [](ParticleSystem& s) { s.GetInitialModule().gravityModifier.minMaxState = kMinMaxCurveCurve; }, false},
        {"a force per frame",
         [](ParticleSystem& s)
         {
             s.force.SetEnabled(true);
             s.force.randomizePerFrame = true;
         },
         false},
        {"a constant force", [](ParticleSystem& s) { s.force.SetEnabled(true); }, true},
    };
    for (const auto& c : cases)
    {
        ParticleSystem* system = New();
        c.change(*system);
        EXPECT_EQ(system->CanRunProcedurally(), c.procedural) << c.what;
        // A stopped system restarts at its next Play, which asks again.
        system->Stop(false);
        system->Play(true);
        EXPECT_EQ(system->GetState().isProcedural, c.procedural) << c.what;
    }
}

TEST_F(ParticleSystemBounds, ANewSystemComesWithItsRenderer)
{
    ParticleSystem* system = New();
    system->SecondaryReset();
    ParticleSystemRenderer* renderer = system->FindRenderer();
    ASSERT_NE(renderer, nullptr);
    system->SecondaryReset();
    EXPECT_EQ(system->FindRenderer(), renderer);
    EXPECT_EQ(system->GetGameObjectPtr()->GetComponentCount(), 3);
}
TEST_F(ParticleSystemBounds, TheReservationHoldsTheShortestLifeAtTheLowestRatesAndTheOverlappingBursts)
{
    ParticleSystem* system = New();
    system->Stop(false);
    system->RemoveFromActiveList();
    InitialModule& initial = system->GetInitialModule();
    // Lives of 2 to 5 s at 10 to 40 a second: the lower ends give 20.
    SetBetweenConstants(initial.startLifetime, 2, 5);
    EmissionModule& emission = system->emission;
    SetBetweenConstants(emission.rateOverTime, 10, 40);
    // Bursts of at most 30, 20 and 100 at 0, 4.5 and 9.6 s: one life of 5 s overlaps the first two.
    const float times[] = {0, 4.5f, 9.6f};
    const int32_t counts[] = {30, 20, 100};
    for (int i = 0; i < 3; ++i)
    {
        emission.burstTimes[i] = times[i];
        emission.burstMinCounts[i] = 1;
        emission.burstMaxCounts[i] = counts[i];
    }
    emission.m_BurstCount = 3;
    EXPECT_EQ(system->EstimateMaxParticles(), 20 + 100);
    emission.burstMaxCounts[2] = 40;
    EXPECT_EQ(system->EstimateMaxParticles(), 20 + 50);
    system->AddToActiveList();
    EXPECT_EQ(system->GetParticles().GetCapacity(), 96u);

    // The start's particle limit caps it, and a rate without bound does not overflow.
    system->RemoveFromActiveList();
    ParticleSystem* limited = New();
    limited->RemoveFromActiveList();
    limited->GetInitialModule().maxNumParticles = 40;
    limited->emission.rateOverTime.scalar = std::numeric_limits<float>::infinity();
    limited->emission.rateOverTime.BuildOptimized();
    EXPECT_GT(limited->EstimateMaxParticles(), 1000000);
    limited->AddToActiveList();
    EXPECT_EQ(limited->GetParticles().GetCapacity(), 64u);
}
} // namespace

TEST_F(ParticleSystemBounds, APredictableSystemsBoxFollowsFromItsSettingsAlone)
{
    ParticleTestPhysics physics(Vector3f(0, -10, 0));
    ParticleSystem* system = New(true);
    // The shape's share of the box has tests of its own.
    system->shape.SetEnabled(false);
    InitialModule& initial = system->GetInitialModule();
    initial.startSize.scalar = 0;
    ResetToConstant(initial.startLifetime, 2);
    SetBetweenConstants(initial.startSpeed, -1, 3);
    ResetToConstant(initial.gravityModifier, 0.5f);
    system->UpdateBounds();
    // Travel −2..6 along z; a fall of 10 × 4 × 0.5 × 0.5 = 10; particles themselves do not count.
    AddParticles(system->GetParticles(), 1, 1);
    system->GetParticles().position.x[0] = 50;
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(0, -10, -2), Vector3f(0, 0, 6));

    system->force.SetEnabled(true);
    system->force.x.scalar = 2;
    system->force.x.BuildOptimized();
    system->UpdateBounds();
    // A constant force of 2 over a life of 2 moves a particle 2 × 4 / 2 = 4.
    ExpectBox(system->GetState(), Vector3f(0, -10, -2), Vector3f(4, 0, 6));

    // Once the settings change under a playing system, the particles count again.
    system->GetState().settingsChanged = true;
    system->UpdateBounds();
    ExpectBox(system->GetState(), Vector3f(50, 0, 0), Vector3f(50, 0, 0));
}

// Seeded systems of random lives, speeds, gravity, forces and emitter turns, each simulated for a while:
// every particle lies inside the bounds the simulation reported, in both bounds modes.
TEST_F(ParticleSystemBounds, EverySimulatedParticleLiesInsideTheReportedBounds)
{
    ParticleTestPhysics physics(Vector3f(0, -9.81f, 0));
    Rand random(2024);
    auto uniform = [&](float low, float high) { return low + (high - low) * float(random.Get() & 0xFFFF) / 65535.0f; };
    size_t checked = 0;
    for (int seed = 0; seed < 24; ++seed)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        system->GetSettings().randomSeed = uint32_t(seed);
        system->GetSettings().autoRandomSeed = false;
        InitialModule& initial = system->GetInitialModule();
        SetBetweenConstants(initial.startLifetime, uniform(0.2f, 1), uniform(1, 3));
        SetBetweenConstants(initial.startSpeed, uniform(-3, 1), uniform(1, 8));
        SetBetweenConstants(initial.startSize, 0.2f, uniform(0.3f, 1.5f));
        ResetToConstant(initial.gravityModifier, uniform(0, 1));
        ResetToConstant(system->emission.rateOverTime, uniform(20, 120));
        if (seed % 2 == 0)
        {
            system->force.SetEnabled(true);
            SetBetweenConstants(system->force.x, uniform(-4, 0), uniform(0, 4));
            ResetToConstant(system->force.y, uniform(-3, 3));
            system->force.inWorldSpace = seed % 4 == 0;
        }
        static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())
            ->SetRotation(Normalize(Quaternionf(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), 1)));
        system->Stop(false);
        system->Play(true);
        const bool closedForm = seed % 3 != 0;
        if (!closedForm)
            system->GetState().settingsChanged = true;
        ASSERT_EQ(system->GetState().isProcedural && !system->GetState().settingsChanged, closedForm);
        for (int frame = 0; frame < 150; ++frame)
        {
            system->PrepareUpdate();
            system->RunSimulation(kParticleSimulateVariableSteps, 0, 0.02f, ParticleStepSettings());
            const ParticleSystemState& state = system->GetState();
            const ParticleBuffer& particles = system->GetParticles();
            for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            {
                const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
                for (int a = 0; a < 3; ++a)
                {
                    ASSERT_GE(p[a], state.boundsMin[a]) << "seed " << seed << " frame " << frame << " axis " << a;
                    ASSERT_LE(p[a], state.boundsMax[a]) << "seed " << seed << " frame " << frame << " axis " << a;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000u);
}
