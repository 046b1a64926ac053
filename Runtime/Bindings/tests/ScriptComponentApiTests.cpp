#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/PravixBehaviourCalls.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Transform.h"

namespace Game
{
// A script with coroutines and methods to invoke, each counting its runs.
class Spawner : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Spawner, TessalyEngine::PravixBehaviour)
public:
    Spawner() = default;
    pravix::Routine Wave(int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
        {
            waves++;
            co_yield nullptr;
        }
    }
    pravix::Routine Pulse()
    {
        for (;;)
        {
            pulses++;
            co_yield nullptr;
        }
    }
    void Spawn() { spawned++; }
    void SpawnOnce()
    {
        spawned++;
        CancelInvoke(pravix::Str("SpawnOnce"));
    }
    void Aim(int32_t angle) { lastAngle = angle; }
    int32_t waves = 0;
    int32_t pulses = 0;
    int32_t spawned = 0;
    int32_t lastAngle = -1;
};

// A script that refers to scripts on other objects of its hierarchy, one by one and in an array.
class Linker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Linker, TessalyEngine::PravixBehaviour)
public:
    Linker() = default;
    pravix::Ref<Spawner> partner;
    pravix::Ref<pravix::Array<pravix::Ref<Spawner>>> partners;
};

class Settings : public TessalyEngine::ScriptableObject
{
    PRAVIX_OBJECT(Settings, TessalyEngine::ScriptableObject)
public:
    Settings() = default;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Spawner, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Spawner")
{
    c.Method("Wave", &Game::Spawner::Wave);
    c.Method("Pulse", &Game::Spawner::Pulse);
    c.Method("Spawn", &Game::Spawner::Spawn);
    c.Method("SpawnOnce", &Game::Spawner::SpawnOnce);
    c.Method("Aim", &Game::Spawner::Aim);
}
PRAVIX_DEFINE_CLASS(Game::Linker, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Linker")
{
    c.Field("partner", &Game::Linker::partner);
    c.Field("partners", &Game::Linker::partners);
}
PRAVIX_DEFINE_CLASS(Game::Settings, TessalyEngine::ScriptableObject, "Game.dll", "Game", "Settings") {}

namespace
{
using EngineObject = TessalyEngine::Object;
using ManagedGameObject = TessalyEngine::GameObject;

class ScriptComponentApi : public EngineApiTest
{
protected:
    Game::Spawner* NewSpawner()
    {
        m_GameObject = pravix::NewObject<ManagedGameObject>(pravix::Str("Spawner"));
        return static_cast<Game::Spawner*>(m_GameObject->AddComponent(TypeOf<Game::Spawner>()));
    }
    void TearDown() override
    {
        EngineObject::DestroyImmediate(m_GameObject);
        EngineApiTest::TearDown();
    }
    ManagedGameObject* m_GameObject = nullptr;
};
} // namespace

TEST_F(ScriptComponentApi, CoroutinesStartByEnumeratorAndByNameAndStop)
{
    Game::Spawner* spawner = NewSpawner();
    ASSERT_NE(nullptr, spawner);
    TessalyEngine::Coroutine* pulse = spawner->StartCoroutine(spawner->Pulse());
    ASSERT_NE(nullptr, pulse);
    EXPECT_EQ(1, spawner->pulses);
    // Finished in its first step: no handle.
    EXPECT_EQ(nullptr, spawner->StartCoroutine(spawner->Wave(0)));
    ASSERT_NE(nullptr, spawner->StartCoroutine(pravix::Str("Wave"), pravix::BoxValue(int32_t{3})));
    EXPECT_EQ(1, spawner->waves);
    RunFrame();
    EXPECT_EQ(2, spawner->pulses);
    EXPECT_EQ(2, spawner->waves);

    spawner->StopCoroutine(pulse);
    spawner->StopCoroutine(pravix::Str("Wave"));
    RunFrame();
    RunFrame();
    EXPECT_EQ(2, spawner->pulses);
    EXPECT_EQ(2, spawner->waves);

    // A method that is no coroutine is called once.
    EXPECT_EQ(nullptr, spawner->StartCoroutine(pravix::Str("Aim"), pravix::BoxValue(2.9)));
    EXPECT_EQ(2, spawner->lastAngle);
    spawner->StartCoroutine(spawner->Pulse());
    spawner->StopAllCoroutines();
    RunFrame();
    EXPECT_EQ(3, spawner->pulses);
}

TEST_F(ScriptComponentApi, CoroutinesReportAnInactiveOwnerAndRefuseBadArguments)
{
    ExpectLoggedLine("Coroutine couldn't be started because the the game object 'Spawner' is inactive!");
    Game::Spawner* spawner = NewSpawner();
    m_GameObject->SetActive(false);
    {
        LogCapture log;
        EXPECT_EQ(nullptr, spawner->StartCoroutine(spawner->Pulse()));
        EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the the game object 'Spawner' is inactive!"));
    }
    EXPECT_EQ(0, spawner->pulses);
    m_GameObject->SetActive(true);
    EXPECT_EQ(
        "NullReferenceException: (null)",
        ManagedOutcome([&] { return (spawner->StartCoroutine(static_cast<pravix::IEnumerator*>(nullptr)), ""); }));
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([&] { return (spawner->StartCoroutine(static_cast<pravix::String*>(nullptr)), ""); }));
    EXPECT_EQ(
        "NullReferenceException: (null)",
        ManagedOutcome([&] { return (spawner->StopCoroutine(static_cast<TessalyEngine::Coroutine*>(nullptr)), ""); }));
    EXPECT_EQ("done",
              ManagedOutcome([&] { return (spawner->StopCoroutine(static_cast<pravix::String*>(nullptr)), "done"); }));
}

// The repeat rate must be 0 or above 0.00001; a repeating invoke that cancels itself runs once.
TEST_F(ScriptComponentApi, InvokeRunsByNameOnceOrRepeatedlyUntilCancelled)
{
    Game::Spawner* spawner = NewSpawner();
    struct Case
    {
        float repeatRate;
        std::string outcome;
    };
    const Case rates[] = {
        {0.0f, "scheduled"},
        {0.00002f, "scheduled"},
        {0.000001f, "TessalyException: Invoke repeat rate has to be larger than 0.00001F)"},
        {-1.0f, "TessalyException: Invoke repeat rate has to be larger than 0.00001F)"},
    };
    for (const Case& row : rates)
    {
        EXPECT_EQ(row.outcome, ManagedOutcome(
                                   [&]
                                   {
                                       spawner->InvokeRepeating(pravix::Str("Spawn"), 5.0f, row.repeatRate);
                                       return "scheduled";
                                   }))
            << row.repeatRate;
        spawner->CancelInvoke();
    }

    pravix::String* const noName = nullptr;
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([&] { return (spawner->Invoke(noName, 0.0f), "scheduled"); }));
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([&] { return (spawner->InvokeRepeating(noName, 0.0f, 1.0f), "scheduled"); }));
    EXPECT_FALSE(spawner->IsInvoking());

    spawner->Invoke(pravix::Str("Spawn"), 0.0f);
    spawner->InvokeRepeating(pravix::Str("SpawnOnce"), 0.0f, 1.0f);
    spawner->Invoke(pravix::Str("NoSuchMethod"), 0.0f);
    EXPECT_TRUE(spawner->IsInvoking(pravix::Str("Spawn")));
    EXPECT_TRUE(spawner->IsInvoking());
    LogCapture log;
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_EQ(2, spawner->spawned);
    EXPECT_FALSE(spawner->IsInvoking());
    EXPECT_TRUE(log.Entries().empty());

    spawner->InvokeRepeating(pravix::Str("Spawn"), 0.0f, 1.0f);
    spawner->Invoke(pravix::Str("SpawnOnce"), 10.0f);
    spawner->CancelInvoke(pravix::Str("Spawn"));
    EXPECT_FALSE(spawner->IsInvoking(pravix::Str("Spawn")));
    EXPECT_TRUE(spawner->IsInvoking(pravix::Str("SpawnOnce")));
    EXPECT_TRUE(spawner->GetUseGUILayout());
    spawner->SetUseGUILayout(false);
    EXPECT_FALSE(spawner->GetUseGUILayout());
}

TEST_F(ScriptComponentApi, ScriptableObjectsAreCreatedByTypeAndByName)
{
    ExpectLoggedLine("Coroutine 'Missing' couldn't be started because the the game object '' is inactive!");
    ExpectLoggedLine("Instance of NoSuchScript couldn't be created because there is no script with that name.");
    auto* byType =
        static_cast<Game::Settings*>(TessalyEngine::ScriptableObject::CreateInstance(TypeOf<Game::Settings>()));
    ASSERT_TRUE(EngineObject::IsAlive(byType));
    {
        LogCapture log;
        EXPECT_EQ(nullptr, TessalyEngine::ScriptableObject::CreateInstance(pravix::Str("NoSuchScript")));
        EXPECT_TRUE(
            log.Contains("Instance of NoSuchScript couldn't be created because there is no script with that name."));
    }
    // A scriptable object passes the coroutine receiver check and has no game object to run in.
    Game::Settings* settings = byType;
    LogCapture log;
    EXPECT_EQ(nullptr,
              TessalyEngine::InternalCalls::PravixBehaviourStartCoroutine(settings, pravix::Str("Missing"), nullptr));
    EXPECT_FALSE(log.Entries().empty());
    // It has no place in the world to be copied to.
    EXPECT_EQ("ArgumentException: Cannot instantiate a ScriptableObject with a position and rotation.",
              ManagedOutcome(
                  [&]
                  {
                      return (EngineObject::Instantiate(settings, TessalyEngine::Vector3(1, 2, 3),
                                                        TessalyEngine::Quaternion(0, 0, 0, 1)),
                              "");
                  }));
    EngineObject::DestroyImmediate(byType);
}

TEST_F(ScriptComponentApi, ACopysScriptReferencesIntoItsHierarchyReachTheCopiedScripts)
{
    // The referring script comes first in the hierarchy, so its copy is filled before the child's exists.
    auto* root = pravix::NewObject<ManagedGameObject>(pravix::Str("Root"));
    auto* linker = static_cast<Game::Linker*>(root->AddComponent(TypeOf<Game::Linker>()));
    auto* child = pravix::NewObject<ManagedGameObject>(pravix::Str("Child"));
    child->GetTransform()->SetParent(root->GetTransform());
    auto* spawner = static_cast<Game::Spawner*>(child->AddComponent(TypeOf<Game::Spawner>()));
    linker->partner = spawner;
    linker->partners = pravix::Array<pravix::Ref<Game::Spawner>>::New(1);
    (*linker->partners)[0] = spawner;

    auto* copy = pravix::Cast<ManagedGameObject>(EngineObject::Instantiate(root));
    auto* copiedLinker = static_cast<Game::Linker*>(copy->GetComponent(TypeOf<Game::Linker>()));
    auto* copiedSpawner = static_cast<Game::Spawner*>(
        copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent(TypeOf<Game::Spawner>()));
    ASSERT_NE(nullptr, copiedSpawner);
    EXPECT_EQ(copiedSpawner, copiedLinker->partner.Get());
    ASSERT_EQ(1, copiedLinker->partners->Length());
    EXPECT_EQ(copiedSpawner, (*copiedLinker->partners)[0].Get());
    EngineObject::DestroyImmediate(copy);
    EngineObject::DestroyImmediate(root);
}
