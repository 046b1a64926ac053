#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
class ParticleSystemCulling : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    // A playing system of length 2 holding one particle of the given life, emitting nothing.
    ParticleSystem* New(bool looping, float lifetime)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        system->GetSettings().looping = looping;
        system->GetSettings().lengthInSec = 2;
        system->emission.SetEnabled(false);
        ResetToConstant(system->GetInitialModule().startLifetime, lifetime);
        system->Stop(false);
        system->Play(true);
        AddParticles(system->GetParticles(), 1, lifetime);
        return system;
    }
    // Culled, and asleep for span seconds by now.
    static void Sleep(ParticleSystem& system, double span)
    {
        system.Cull();
        ASSERT_TRUE(system.GetState().culled);
        ASSERT_EQ(system.GetActiveIndex(), -1);
        system.GetState().cullTime -= span;
    }
    std::vector<ParticleSystem*> systems;
};
} // namespace

TEST_F(ParticleSystemCulling, ALoopWakesHavingSimulatedTheSleepWithinOneCycle)
{
    ParticleSystem* system = New(true, 10);
    ASSERT_TRUE(system->GetState().isProcedural);
    Sleep(*system, 3.5);
    EXPECT_TRUE(system->IsPlaying());
    system->Wake();
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GE(system->GetActiveIndex(), 0);
    // fmod(3.5, 2) = 1.5 s of a 10 s life.
    ASSERT_EQ(system->GetParticles().GetParticleCount(), 1u);
    EXPECT_NEAR(system->GetParticles().agePercent[0], 15, 0.21f);
    EXPECT_NEAR(system->GetState().time, 1.5f, 0.021f);
}

TEST_F(ParticleSystemCulling, AFinishedSystemCulledPastItsLengthAndLifeIsStoppedAndClearedOnWaking)
{
    ParticleSystem* system = New(false, 1);
    Sleep(*system, 3.5);
    EXPECT_FALSE(system->IsPlaying());
    system->Wake();
    EXPECT_EQ(system->GetState().playState, kParticleSystemStopped);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 0u);
    EXPECT_EQ(system->GetActiveIndex(), -1);

    // Within length plus life it is simulated instead.
    ParticleSystem* alive = New(false, 1);
    Sleep(*alive, 2.5);
    alive->Wake();
    EXPECT_TRUE(alive->IsPlaying());
}

TEST_F(ParticleSystemCulling, AnUnseenRendererPutsOnlyPredictableSystemsInTheSceneToSleep)
{
    for (bool noise : {false, true})
    {
        ParticleSystem* system = New(true, 10);
        system->noise.SetEnabled(noise);
        system->Stop(false);
        system->Play(true);
        EXPECT_EQ(system->GetState().isProcedural, !noise);
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->ResetToDefaults();
        system->GetGameObjectPtr()->AttachComponent(*renderer);
        renderer->AddToScene();
        ASSERT_NE(renderer->GetSceneHandle(), -1);
        renderer->NotifyBecameInvisible();
        EXPECT_EQ(system->GetState().culled, !noise) << noise;
        renderer->NotifyBecameVisible();
        EXPECT_FALSE(system->GetState().culled) << noise;
        EXPECT_GE(system->GetActiveIndex(), 0) << noise;
    }
}
