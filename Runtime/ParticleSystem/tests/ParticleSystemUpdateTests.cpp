#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/ParticleSystemService.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/IParticleSystem.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

using namespace particletests;

namespace
{
constexpr ParticleStepSettings kSteps{0.03f, 0.02f};

class ParticleSystemUpdate : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    ParticleSystem* NewPlaying()
    {
        ParticleSystem* system = NewParticleSystem();
        // Nothing emits on its own here: the particles are the test's.
        system->emission.SetEnabled(false);
        system->Play(true);
        systems.push_back(system);
        return system;
    }
    static void Frame(float deltaTime)
    {
        GetParticleSystemManager().Update(deltaTime, kSteps);
        GetParticleSystemManager().EndUpdate();
    }
    std::vector<ParticleSystem*> systems;
};
} // namespace

TEST_F(ParticleSystemUpdate, AFrameOfNoTimeRunsNoParticleCode)
{
    ParticleSystem* system = NewPlaying();
    AddParticles(system->GetParticles(), 4, 1);
    system->GetGameObjectPtr()->FindTransform();
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetPosition(Vector3f(3, 0, 0));
    GetParticleSystemManager().Update(0, kSteps);
    EXPECT_FALSE(GetParticleSystemManager().AreJobsInFlight());
    EXPECT_EQ(system->GetState().localToWorld.GetPosition().x, 0);
    EXPECT_EQ(system->GetParticles().agePercent[0], 0);
    EXPECT_TRUE(system->GetState().firstUpdatePending);

    Frame(0.01f);
    EXPECT_EQ(system->GetState().localToWorld.GetPosition().x, 3);
    EXPECT_FLOAT_EQ(system->GetParticles().agePercent[0], 1);
}

TEST_F(ParticleSystemUpdate, ZeroSimulationSpeedNeitherAgesNorAdvances)
{
    ParticleSystem* system = NewPlaying();
    system->GetSettings().simulationSpeed = 0;
    AddParticles(system->GetParticles(), 4, 1);
    Frame(0.5f);
    EXPECT_EQ(system->GetState().time, 0);
    EXPECT_EQ(system->GetState().pendingTime, 0);
    EXPECT_EQ(system->GetParticles().agePercent[3], 0);
}

// The start delay shows the step: while it lasts a step only consumes it, so the cycle time is what the
// steps after it added.
TEST_F(ParticleSystemUpdate, LongFramesRunInEqualStepsBelowTheMaximum)
{
    ParticleSystem* system = NewPlaying();
    system->GetSettings().startDelay.scalar = 0.06f;
    system->GetSettings().startDelay.BuildOptimized();
    Frame(0.1f);
    // Four steps of 0.025: three consume the delay, one advances.
    EXPECT_NEAR(system->GetState().time, 0.025f, 1e-6f);
    EXPECT_EQ(system->GetState().startDelayRemaining, 0);
    EXPECT_NEAR(system->GetState().pendingTime, 0, 1e-6f);
}

TEST_F(ParticleSystemUpdate, AStallCatchesUpInStepsOfOneSecond)
{
    ParticleSystem* system = NewPlaying();
    system->GetSettings().startDelay.scalar = 0.5f;
    system->GetSettings().startDelay.BuildOptimized();
    Frame(12);
    // Twelve steps of 1: the first consumes the delay, eleven advance a 5 s loop, wrapping twice.
    EXPECT_FLOAT_EQ(system->GetState().time, 1);
    EXPECT_EQ(system->GetState().loopCount, 2);
}

TEST_F(ParticleSystemUpdate, ANonLoopingSystemStopsAtItsLengthAndLeavesAfterItsLastParticle)
{
    ParticleSystem* system = NewPlaying();
    system->GetSettings().looping = false;
    system->GetSettings().lengthInSec = 1;
    AddParticles(system->GetParticles(), 2, 2);
    Frame(0.6f);
    EXPECT_FALSE(system->GetState().stopEmitting);
    Frame(0.6f);
    EXPECT_FLOAT_EQ(system->GetState().time, 1);
    EXPECT_TRUE(system->GetState().stopEmitting);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GE(system->GetActiveIndex(), 0);
    Frame(0.9f);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetActiveIndex(), -1);
}

TEST_F(ParticleSystemUpdate, ParticlesMoveByTheStepsAndDieLastIntoFirst)
{
    ParticleSystem* system = NewPlaying();
    ParticleBuffer& particles = system->GetParticles();
    // Lifetimes against four steps of 0.025: particle 2 dies in the second, 0 in the third, 4 in the
    // fourth; each death takes the last particle into its index.
    const float lifetimes[] = {0.06f, 1, 0.03f, 1, 0.08f, 1};
    AddParticles(particles, 6, 1);
    for (size_t i = 0; i < 6; ++i)
    {
        particles.invStartLifetime[i] = 1 / lifetimes[i];
        particles.velocity.x[i] = static_cast<float>(i);
        particles.animatedVelocity.y[i] = 1;
    }
    Frame(0.1f);
    ASSERT_EQ(particles.GetParticleCount(), 3u);
    const uint32_t expectedOrder[] = {3, 1, 5};
    for (size_t i = 0; i < 3; ++i)
    {
        const uint32_t original = particles.randomSeed[i];
        EXPECT_EQ(original, expectedOrder[i]) << i;
        float x = 0;
        for (int step = 0; step < 4; ++step)
            x += static_cast<float>(original) * 0.025f;
        EXPECT_EQ(particles.position.x[i], x) << i;
        // The per-frame velocity is cleared before every step, ahead of the modules that add to it.
        EXPECT_EQ(particles.position.y[i], 0) << i;
        EXPECT_EQ(particles.animatedVelocity.y[i], 0) << i;
        EXPECT_FLOAT_EQ(particles.agePercent[i], 10);
    }
}

TEST_F(ParticleSystemUpdate, AHundredSystemsOnEightWorkersMatchTheMainThreadAlone)
{
    auto run = [&]()
    {
        std::vector<ParticleSystem*> batch;
        for (int s = 0; s < 100; ++s)
        {
            ParticleSystem* system = NewPlaying();
            system->GetSettings().looping = (s % 3) != 0;
            AddParticles(system->GetParticles(), 50 + s, 1);
            ParticleBuffer& particles = system->GetParticles();
            for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            {
                particles.invStartLifetime[i] = 1.0f / (0.05f + 0.01f * static_cast<float>((i * 7 + s) % 90));
                particles.velocity.z[i] = static_cast<float>(i % 5);
            }
            batch.push_back(system);
        }
        for (int frame = 0; frame < 20; ++frame)
            Frame(0.0167f);
        std::vector<float> result;
        for (ParticleSystem* system : batch)
        {
            const ParticleBuffer& particles = system->GetParticles();
            result.push_back(static_cast<float>(particles.GetParticleCount()));
            result.push_back(system->GetState().time);
            for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            {
                result.push_back(particles.position.z[i]);
                result.push_back(particles.agePercent[i]);
                result.push_back(static_cast<float>(particles.randomSeed[i]));
            }
        }
        return result;
    };
    const std::vector<float> inline_ = run();
    CreateWorkerJobQueue("Tessaly Job System", "Worker Thread", 8);
    const std::vector<float> onWorkers = run();
    StopJobSystem();
    EXPECT_EQ(onWorkers, inline_);
}

TEST_F(ParticleSystemUpdate, ASteadyFrameAllocatesNothing)
{
    for (int s = 0; s < 3; ++s)
        AddParticles(NewPlaying()->GetParticles(), 40, 100);
    Frame(0.02f);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02f);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}

namespace
{
double s_Clock = 0;
} // namespace

// The loop's steps read the time manager's frame; a loaded scene runs both once.
TEST_F(ParticleSystemUpdate, TheLoopStepsAndALoadedSceneSimulateTheTimeManagersFrame)
{
    auto* time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    time->ResetToDefaults();
    Object* previous = GameManagerByIndex(kTimeManager);
    SetGameManagerByIndex(kTimeManager, time);
    s_Clock = 0;
    time->SetRealTimeClock([] { return s_Clock; });
    time->ResetTime();
    time->Update();
    s_Clock = 0.05;
    time->Update();
    ASSERT_FLOAT_EQ(time->GetDeltaTime(), 0.05f);

    ParticleSystem* system = NewPlaying();
    AddParticles(system->GetParticles(), 1, 1);
    ParticleSystemUpdateStep();
    ParticleSystemEndUpdateStep();
    EXPECT_FLOAT_EQ(system->GetParticles().agePercent[0], 5);
    EngineCallbacks::Get().didLoadScene.Invoke();
    EXPECT_FLOAT_EQ(system->GetParticles().agePercent[0], 10);

    SetGameManagerByIndex(kTimeManager, previous);
    Object::DestroyAndFree(time);
}

// The emitter matrix by scaling mode, and the emitter velocity that only world simulation measures.
TEST_F(ParticleSystemUpdate, TheEmitterTransformFollowsTheScalingModeAndWorldSpaceMeasuresVelocity)
{
    ParticleSystem* system = NewPlaying();
    auto* transform = static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform());
    transform->SetLocalScale(Vector3f(2, 3, 4));
    struct Case
    {
        ParticleScalingMode mode;
        Vector3f column0;
        Vector3f systemScale;
        Vector3f shapeScale;
    };
    for (const Case& c : {Case{kParticleScalingHierarchy, Vector3f(2, 0, 0), Vector3f(2, 3, 4), Vector3f(1, 1, 1)},
                          Case{kParticleScalingLocal, Vector3f(2, 0, 0), Vector3f(2, 3, 4), Vector3f(1, 1, 1)},
                          Case{kParticleScalingShape, Vector3f(1, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 3, 4)}})
    {
        system->GetSettings().scalingMode = c.mode;
        system->UpdateEmitterTransform();
        const ParticleSystemState& state = system->GetState();
        EXPECT_FLOAT_EQ(state.localToWorld.Get(0, 0), c.column0.x) << c.mode;
        EXPECT_EQ(state.systemScale, c.systemScale) << c.mode;
        EXPECT_EQ(state.shapeScale, c.shapeScale) << c.mode;
    }
    system->PrepareUpdate();
    EXPECT_FLOAT_EQ(system->GetState().worldToLocal.Get(0, 0), 1.0f);

    for (ParticleSimulationSpace space : {kParticleSimulationLocal, kParticleSimulationWorld})
    {
        system->GetSettings().moveWithTransform = space;
        transform->SetPosition(Vector3f(0, 0, 0));
        Frame(0.1f);
        transform->SetPosition(Vector3f(1, 0, 0));
        Frame(0.1f);
        EXPECT_FLOAT_EQ(system->GetState().emitterVelocity.x, space == kParticleSimulationWorld ? 10.0f : 0.0f);
    }
}

// In world space a non-kinematic rigid body above the emitter gives its velocity; an emitter moving with the
// body adds nothing to it. A kinematic body is left out and the transform's movement counts again.
TEST_F(ParticleSystemUpdate, ARigidBodyAboveTheEmitterGivesItsVelocityUnlessKinematic)
{
    ParticleTestPhysics physics(Vector3f(0, 0, 0));
    physics.bodyVelocity = Vector3f(0, 0, 3);
    GameObject* body = CreateGameObjectWithComponents("Body", "Transform", "Rigidbody", nullptr);
    ParticleSystem* system = NewPlaying();
    system->GetSettings().moveWithTransform = kParticleSimulationWorld;
    auto* bodyTransform = static_cast<Transform*>(body->FindTransform());
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetParent(bodyTransform, kWorldPositionStays);
    Frame(0.1f);
    bodyTransform->SetPosition(Vector3f(1, 0, 0));
    Frame(0.1f);
    EXPECT_TRUE(system->GetState().hasRigidbodyVelocity);
    EXPECT_NEAR(system->GetState().emitterVelocity.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(system->GetState().emitterVelocity.z, 3.0f);

    physics.bodyKinematic = true;
    bodyTransform->SetPosition(Vector3f(2, 0, 0));
    Frame(0.1f);
    EXPECT_FALSE(system->GetState().hasRigidbodyVelocity);
    EXPECT_FLOAT_EQ(system->GetState().emitterVelocity.x, 10.0f);
    EXPECT_FLOAT_EQ(system->GetState().emitterVelocity.z, 0.0f);
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetParent(nullptr, kWorldPositionStays);
    DestroyObjectChecked(body, true);
}

// Quality 0 collides every frame with all its particles, outside the shared budget; quality 2 joins the
// budget every fifth frame.
TEST_F(ParticleSystemUpdate, QualityZeroTakesEveryParticleAndQualityTwoCollidesEveryFifthFrame)
{
    ParticleSystem* system = NewPlaying();
    AddParticles(system->GetParticles(), 8, 100);
    system->collision.SetEnabled(true);
    system->collision.type = kParticleCollisionWorld;
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_FALSE(system->ScheduleWorldCollision());
        EXPECT_EQ(system->GetCollisionParticleCount(), 8);
    }
    std::vector<bool> collided;

    system->collision.quality = 2;
    for (int frame = 0; frame < 10; ++frame)
        collided.push_back(system->ScheduleWorldCollision());
    EXPECT_EQ(collided, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
}

// Three systems above quality 0 share 4096 raycasts: an even share each, capped by their particles,
// then what is left in list order.
TEST_F(ParticleSystemUpdate, TheRaycastBudgetIsSharedEvenlyThenInListOrder)
{
    auto* quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    quality->ResetToDefaults();
    Object* previous = GameManagerByIndex(kQualitySettingsManager);
    SetGameManagerByIndex(kQualitySettingsManager, quality);
    ASSERT_EQ(quality->GetCurrent().particleRaycastBudget, 4096);

    std::vector<ParticleSystem*> colliding;
    for (size_t count : {4000, 100, 4000})
    {
        ParticleSystem* system = NewPlaying();
        AddParticles(system->GetParticles(), count, 100);
        system->collision.SetEnabled(true);
        system->collision.type = kParticleCollisionWorld;
        system->collision.quality = 1;
        colliding.push_back(system);
    }
    GetParticleSystemManager().Update(0.02f, kSteps);
    EXPECT_EQ(colliding[0]->GetCollisionParticleCount(), 2631);
    EXPECT_EQ(colliding[1]->GetCollisionParticleCount(), 100);
    EXPECT_EQ(colliding[2]->GetCollisionParticleCount(), 1365);
    EXPECT_EQ(colliding[0]->GetState().collisionParticleBudget, 2632u);
    GetParticleSystemManager().EndUpdate();

    SetGameManagerByIndex(kQualitySettingsManager, previous);
    Object::DestroyAndFree(quality);
}

// Trails that outlive their particles keep a dead particle while its trail has points, stopped.
TEST_F(ParticleSystemUpdate, ADeadParticleWithTrailPointsStaysStillUntilItsTrailIsGone)
{
    ParticleSystem* system = NewPlaying();
    system->GetTrailModule().SetEnabled(true);
    system->GetTrailModule().dieWithParticles = false;
    ParticleBuffer& particles = system->GetParticles();
    AddParticles(particles, 3, 1);
    Frame(0.01f);
    ASSERT_TRUE(particles.hasTrailRecords);
    for (size_t i = 0; i < 3; ++i)
        particles.velocity.x[i] = 1;
    particles.agePercent[1] = particles.agePercent[2] = 99.5f;
    // Each recorded its first point in the first frame; particle 2's trail is gone.
    ASSERT_EQ(particles.trailRecords.pointCount[1], 1u);
    particles.trailRecords.pointCount[2] = 0;
    Frame(0.01f);
    ASSERT_EQ(particles.GetParticleCount(), 2u);
    EXPECT_EQ(particles.randomSeed[1], 1u);
    EXPECT_EQ(particles.velocity.x[1], 0);
    EXPECT_FLOAT_EQ(particles.position.x[0], 0.01f);
    EXPECT_EQ(particles.position.x[1], 0);
    particles.trailRecords.pointCount[1] = 0;
    Frame(0.01f);
    EXPECT_EQ(particles.GetParticleCount(), 1u);
}

TEST_F(ParticleSystemUpdate, StartUpFillsTheInterfaceAndTheBeforeRenderHookWhichCompletesTheFramesJobs)
{
    ASSERT_NE(ParticlesInterfaceInstance(), nullptr);
    ParticleSystemBeforeRenderHook hook = GetParticleSystemBeforeRenderHook();
    ASSERT_NE(hook, nullptr);
    // A frame without systems still finishes its particle work, which has nothing to complete.
    hook();
    EXPECT_FALSE(GetParticleSystemManager().AreJobsInFlight());

    ParticleSystem* system = NewPlaying();
    AddParticles(system->GetParticles(), 4, 1);
    GetParticleSystemManager().Update(0.01f, kSteps);
    ASSERT_TRUE(GetParticleSystemManager().AreJobsInFlight());
    hook();
    EXPECT_FALSE(GetParticleSystemManager().AreJobsInFlight());
    GetParticleSystemManager().EndUpdate();
}

TEST_F(ParticleSystemUpdate, TheManagerPreparesTheParticleRenderersCamerasSeeForAsLongAsItLives)
{
    VisibleRenderersCallbackList& list =
        EngineCallbacks::Get().visibleRenderersOfType[Renderer::kParticleSystemRendererType];
    EXPECT_EQ(list.Count(), 1);
    // The light pass, once registered, goes with the manager too.
    GetParticleSystemManager().RegisterLightPass();
    ASSERT_TRUE(GetParticleSystemManager().IsLightPassRegistered());
    const int providers = EngineCallbacks::Get().extraLightProviders.Count();
    DestroyParticleSystemManager();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(EngineCallbacks::Get().extraLightProviders.Count(), providers - 1);
    CreateParticleSystemManager();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(EngineCallbacks::Get().extraLightProviders.Count(), providers - 1);
}
