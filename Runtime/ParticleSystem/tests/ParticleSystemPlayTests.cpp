#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Transform/TransformTree.h"

using namespace particletests;

namespace
{
class ParticleSystemPlay : public testing::Test
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    ParticleSystem* New(bool active = true)
    {
        systems.push_back(NewParticleSystem(active));
        return systems.back();
    }
    std::vector<ParticleSystem*> systems;
};

uint32_t FirstStartValueDraw(ParticleSystem& system)
{
    uint32_t lanes[4];
    system.GetInitialModule().random.Get(lanes);
    return lanes[0];
}
} // namespace

TEST_F(ParticleSystemPlay, PlayOnAnInactiveObjectDoesNothingAlsoForSubEmitters)
{
    for (bool subEmitter : {false, true})
    {
        ParticleSystem* system = New(false);
        system->GetState().isSubEmitter = subEmitter;
        system->Play(true);
        EXPECT_FALSE(system->IsPlaying()) << subEmitter;
        EXPECT_EQ(system->GetActiveIndex(), -1);
    }
}

TEST_F(ParticleSystemPlay, ASecondPlayResumesWithTimeAndParticles)
{
    ParticleSystem* system = New();
    system->Play(true);
    ASSERT_TRUE(system->IsPlaying());
    EXPECT_GE(system->GetActiveIndex(), 0);
    system->GetState().time = 2;
    AddParticles(system->GetParticles(), 3, 5);
    const uint32_t seed = system->GetSettings().randomSeed;

    system->Play(true);
    EXPECT_EQ(system->GetState().time, 2);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 3u);
    EXPECT_EQ(system->GetSettings().randomSeed, seed);

    system->Stop(true);
    EXPECT_TRUE(system->GetState().stopEmitting);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 3u);
    system->Play(true);
    EXPECT_FALSE(system->GetState().stopEmitting);
    EXPECT_EQ(system->GetState().time, 0);
}

TEST_F(ParticleSystemPlay, RestartsDrawTheSameNumbersUnlessTheSeedIsAutomatic)
{
    ParticleSystem* fixed = New();
    fixed->GetSettings().autoRandomSeed = false;
    fixed->GetSettings().randomSeed = 42;
    fixed->Stop(false);
    fixed->Play(true);
    const uint32_t first = FirstStartValueDraw(*fixed);
    fixed->Stop(false);
    fixed->Play(true);
    EXPECT_EQ(FirstStartValueDraw(*fixed), first);
    EXPECT_EQ(fixed->GetSettings().randomSeed, 42u);

    ParticleSystem* automatic = New();
    automatic->Play(true);
    const uint32_t seed = automatic->GetSettings().randomSeed;
    automatic->Stop(false);
    automatic->Play(true);
    EXPECT_NE(automatic->GetSettings().randomSeed, seed);
}

TEST_F(ParticleSystemPlay, StopWithoutKeepingClearsAndStopsButKeepsTheCapacity)
{
    ParticleSystem* system = New();
    system->Play(true);
    AddParticles(system->GetParticles(), 40, 5);
    const size_t capacity = system->GetParticles().GetCapacity();
    system->Stop(false);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 0u);
    EXPECT_EQ(system->GetParticles().GetCapacity(), capacity);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->GetState().needsRestart);
}

TEST_F(ParticleSystemPlay, DeactivatingTheObjectClearsAndLeavesTheList)
{
    ParticleSystem* system = New();
    system->Play(true);
    AddParticles(system->GetParticles(), 5, 5);
    system->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    EXPECT_EQ(system->GetParticles().GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetActiveIndex(), -1);
    EXPECT_TRUE(GetParticleSystemManager().GetActiveSystems().empty());
}

TEST_F(ParticleSystemPlay, TheGravityModifierMarksTheSettingsChanged)
{
    ParticleSystem* system = New();
    system->SetGravityModifier(0.5f);
    EXPECT_TRUE(system->GetState().settingsChanged);
    EXPECT_TRUE(system->GetInitialModule().gravityModifier.optimized);
    EXPECT_FLOAT_EQ(system->GetInitialModule().gravityModifier.Evaluate(0.3f, 0.7f), 0.5f);
}

// The buffer and the render-time modules stay with a geometry job that still holds them.
TEST(ParticleSystemSharedData, OutlivesItsSystemWhileAJobHoldsIt)
{
    ParticleSystem* system = NewParticleSystem();
    AddParticles(system->GetParticles(), 6, 5);
    ParticleSharedData& shared = system->GetSharedData();
    shared.AddReference();
    DestroyParticleSystem(system);
    EXPECT_EQ(shared.particles.GetParticleCount(), 6u);
    shared.particles.agePercent[5] = 50;
    EXPECT_EQ(shared.initial.maxNumParticles, 1000);
    shared.DropReference();
}

// A chain of systems: moving the lowest under the others gives it and its own children the root's
// playOnAwake; a change that came through an ancestor leaves them alone.
TEST_F(ParticleSystemPlay, ReparentingTakesTheRootSystemsPlayOnAwake)
{
    ParticleSystem* root = New();
    ParticleSystem* middle = New();
    ParticleSystem* leaf = New();
    ParticleSystem* below = New();
    auto transformOf = [](ParticleSystem* system)
    { return static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform()); };
    ASSERT_TRUE(transformOf(middle)->SetParent(transformOf(root), kWorldPositionStays));
    ASSERT_TRUE(transformOf(below)->SetParent(transformOf(leaf), kWorldPositionStays));
    root->GetSettings().playOnAwake = false;
    EXPECT_EQ(&middle->FindRootSystem(), root);
    EXPECT_EQ(&leaf->FindRootSystem(), leaf);
    EXPECT_TRUE(middle->GetGameObjectPtr()->WillHandleMessage(kOnTransformChanged));

    // The move's own message does it.
    ASSERT_TRUE(transformOf(leaf)->SetParent(transformOf(middle), kWorldPositionStays));
    for (ParticleSystem* system : {root, middle, leaf, below})
        EXPECT_FALSE(system->GetSettings().playOnAwake);
    below->GetSettings().playOnAwake = true;
    below->OnTransformChanged(kParentChanged | kChangedThroughAncestor);
    EXPECT_TRUE(below->GetSettings().playOnAwake);
    below->OnTransformChanged(kParentChanged);
    EXPECT_FALSE(below->GetSettings().playOnAwake);
}

TEST_F(ParticleSystemPlay, ActivationPlaysOnAwakeOnlyWhenAsked)
{
    ParticleSystem* playing = New(false);
    ParticleSystem* waiting = New(false);
    waiting->GetSettings().playOnAwake = false;
    playing->GetGameObjectPtr()->Activate();
    waiting->GetGameObjectPtr()->Activate();
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_GE(playing->GetActiveIndex(), 0);
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_EQ(waiting->GetActiveIndex(), -1);
}

TEST_F(ParticleSystemPlay, AResetRestoresEveryModuleAndDrawsANewSeed)
{
    ParticleSystem* system = New(false);
    system->GetSettings().lengthInSec = 9;
    system->GetSettings().randomSeed = 0;
    system->velocity.SetEnabled(true);
    system->force.SetEnabled(true);
    system->shape.radius = 4;
    system->sub.subEmitters.push_back(SubEmitterData());
    system->SecondaryReset();
    EXPECT_EQ(system->GetSettings().lengthInSec, 5);
    EXPECT_FALSE(system->velocity.GetEnabled());
    // The force module's reset keeps its switch.
    EXPECT_TRUE(system->force.GetEnabled());
    EXPECT_EQ(system->shape.radius, 1);
    EXPECT_EQ(system->sub.subEmitters.size(), 1u);
    const uint32_t first = system->GetSettings().randomSeed;
    system->SecondaryReset();
    EXPECT_NE(system->GetSettings().randomSeed, first);
}
