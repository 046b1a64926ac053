#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/InternalCalls/ParticleSystemCalls.h"
#include "managed/engine/ParticleSystem.h"

namespace
{
using ManagedParticleSystem = TessalyEngine::ParticleSystem;

// A playing particle system on a game object, as a script reaches it.
class ParticleSystemApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_GameObject = CreateGameObjectWithComponents("Sparks", "Transform", "ParticleSystem", nullptr);
        m_System =
            static_cast<ParticleSystem*>(m_GameObject->GetComponentOfType(*ParticleSystem::GetStaticTypeRecord()));
        ASSERT_NE(m_System, nullptr);
        m_Managed =
            pravix::Cast<ManagedParticleSystem>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_System)));
        ASSERT_NE(m_Managed, nullptr);
    }
    void TearDown() override
    {
        GetParticleSystemManager().SyncJobs(true);
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        EngineApiTest::TearDown();
    }

    GameObject* m_GameObject = nullptr;
    ParticleSystem* m_System = nullptr;
    ManagedParticleSystem* m_Managed = nullptr;
};
} // namespace

TEST_F(ParticleSystemApi, TheGravityModifierChangesOnlyOnceTheRunningUpdateJobsHaveFinished)
{
    m_System->GetSettings().looping = true;
    m_System->Play(false);
    ParticleSystemManager& manager = GetParticleSystemManager();
    manager.Update(0.1f, ParticleStepSettings{0.05f, 0.02f});
    ASSERT_TRUE(manager.AreJobsInFlight());
    m_Managed->SetGravityModifier(0);
    EXPECT_FALSE(manager.AreJobsInFlight());
    const MinMaxCurve& modifier = m_System->GetInitialModule().gravityModifier;
    EXPECT_EQ(modifier.scalar, 0);
    EXPECT_TRUE(modifier.optimized);
    EXPECT_EQ(modifier.Evaluate(0.5f, 0.5f), 0);
    EXPECT_TRUE(m_System->GetState().settingsChanged);

    m_Managed->SetGravityModifier(2.5f);
    EXPECT_EQ(modifier.scalar, 2.5f);
    manager.EndUpdate();
}

TEST_F(ParticleSystemApi, ANullOrDestroyedSystemRaisesAnEmptyNullReference)
{
    pravix::Object* stale = m_Managed;
    DestroyObjectChecked(m_GameObject, false);
    m_GameObject = nullptr;
    for (pravix::Object* system : {static_cast<pravix::Object*>(nullptr), stale})
        EXPECT_EQ("NullReferenceException: ",
                  ManagedOutcome(
                      [&]
                      {
                          TessalyEngine::InternalCalls::ParticleSystemSetGravityModifier(system, 1);
                          return std::string("no exception");
                      }))
            << (system == nullptr ? "null" : "destroyed");
}
