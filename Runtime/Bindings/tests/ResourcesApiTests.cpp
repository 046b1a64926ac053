#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"

namespace Game
{
class Loot : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Loot, TessalyEngine::PravixBehaviour)
public:
    Loot() = default;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Loot, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Loot") {}

namespace
{
using TessalyEngine::Resources;
using ManagedGameObject = TessalyEngine::GameObject;

// A resource manager whose container lists game objects made here.
class ResourcesApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        Object* manager =
            Object::Produce(ResourceManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        manager->ResetToDefaults();
        SetGameManagerByIndex(kResourceManager, static_cast<GameManager*>(manager));
        m_Hero = Add("prefabs/hero");
        m_Hero->AddComponent<Game::Loot>();
        m_Crate = Add("props/crate");
        m_Lid = Add("props/crate/lid");
        m_Barrel = Add("propsextra/barrel");
    }
    void TearDown() override
    {
        for (ManagedGameObject* made : {m_Hero, m_Crate, m_Lid, m_Barrel})
            TessalyEngine::Object::DestroyImmediate(made);
        Object* manager = GameManagerByIndex(kResourceManager);
        SetGameManagerByIndex(kResourceManager, nullptr);
        Object::DestroyAndFree(manager);
        EngineApiTest::TearDown();
    }

    ManagedGameObject* Add(const char* path)
    {
        auto* gameObject = pravix::NewObject<ManagedGameObject>(pravix::Str(path));
        GetResourceManager()->AddResource(
            path, PPtr<Object>(static_cast<Object*>(gameObject->GetCachedPtr())->GetInstanceID()));
        return gameObject;
    }

    ManagedGameObject* m_Hero = nullptr;
    ManagedGameObject* m_Crate = nullptr;
    ManagedGameObject* m_Lid = nullptr;
    ManagedGameObject* m_Barrel = nullptr;
};

// The Substance system as loading sees it: counts its waits.
class WaitCountingSubstance : public SubstanceSystemService
{
public:
    WaitCountingSubstance() { SetSubstanceSystemService(this); }
    ~WaitCountingSubstance() override { SetSubstanceSystemService(nullptr); }

    void Update(bool) override {}
    bool IsBusy() override { return false; }
    void WaitForCompletion() override { waits++; }
    void ReloadProceduralMaterials(bool, bool) override {}
    bool IsProceduralTexture(const Texture&) override { return false; }

    int waits = 0;
};

std::string NameOf(TessalyEngine::Object* object)
{
    return object == nullptr ? "null" : object->GetName()->ToUTF8() + " (" + object->GetClass()->name + ")";
}

std::string Names(Resources::ObjectArray* objects)
{
    std::string names;
    for (int32_t i = 0; i < objects->Length(); i++)
        names += NameOf(objects->Data()[i]) + ";";
    return names;
}
} // namespace

TEST_F(ResourcesApi, LoadFindsThePathInAnyCaseAndEitherSlashAndTheComponentOfAStoredGameObject)
{
    struct Case
    {
        const char* path;
        pravix::RuntimeType* type;
        std::string expected;
    };
    const Case cases[] = {
        {"prefabs/hero", TypeOf<ManagedGameObject>(), "prefabs/hero (GameObject)"},
        {"Prefabs\\Hero", TypeOf<ManagedGameObject>(), "prefabs/hero (GameObject)"},
        {"PREFABS/HERO", TypeOf<TessalyEngine::Object>(), "prefabs/hero (GameObject)"},
        {"prefabs/hero", TypeOf<Game::Loot>(), "prefabs/hero (Loot)"},
        {"prefabs/hero", TypeOf<TessalyEngine::Transform>(), "prefabs/hero (Transform)"},
        {"props/crate", TypeOf<Game::Loot>(), "null"},
        {"props", TypeOf<ManagedGameObject>(), "null"},
        {"missing", TypeOf<ManagedGameObject>(), "null"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, NameOf(Resources::Load(pravix::Str(row.path), row.type))) << row.path;
    EXPECT_EQ(m_Crate, Resources::Load<ManagedGameObject>(pravix::Str("Props/Crate")));
    EXPECT_EQ("prefabs/hero (GameObject)", NameOf(Resources::Load(pravix::Str("prefabs/hero"))));
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([] { return NameOf(Resources::Load(pravix::Str("prefabs/hero"), nullptr)); }));
}

// What was loaded is handed over with its procedural textures computed, found or not.
TEST_F(ResourcesApi, LoadAndLoadAllWaitForTheProceduralTexturesOnce)
{
    WaitCountingSubstance substance;
    Resources::Load(pravix::Str("prefabs/hero"), TypeOf<ManagedGameObject>());
    EXPECT_EQ(substance.waits, 1);
    Resources::Load(pravix::Str("missing"), TypeOf<ManagedGameObject>());
    EXPECT_EQ(substance.waits, 2);
    Resources::LoadAll(pravix::Str("props"), TypeOf<ManagedGameObject>());
    EXPECT_EQ(substance.waits, 3);
}

TEST_F(ResourcesApi, LoadAllTakesThePathAndWhatLiesBelowItOnly)
{
    struct Case
    {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"props", "props/crate (GameObject);props/crate/lid (GameObject);"},
        {"Props/", "props/crate (GameObject);props/crate/lid (GameObject);"},
        {"props/crate", "props/crate (GameObject);props/crate/lid (GameObject);"},
        {"", "prefabs/hero (GameObject);props/crate (GameObject);props/crate/lid (GameObject);propsextra/barrel "
             "(GameObject);"},
        {"nothing/here", ""},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, Names(Resources::LoadAll(pravix::Str(row.path), TypeOf<ManagedGameObject>())))
            << row.path;
    pravix::Array<pravix::Ref<Game::Loot>>* loot = Resources::LoadAll<Game::Loot>(pravix::Str(""));
    ASSERT_EQ(1, loot->Length());
    EXPECT_EQ(m_Hero, loot->Data()[0]->GetGameObject());
    EXPECT_EQ(TessalyEngine::Object::StaticClass(), Resources::LoadAll(pravix::Str("props"))->GetClass()->elementClass);
    EXPECT_EQ("ArgumentException: Input path is null.",
              ManagedOutcome([] { return Names(Resources::LoadAll(nullptr, TypeOf<ManagedGameObject>())); }));
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([] { return Names(Resources::LoadAll(pravix::Str(""), nullptr)); }));

    Resources::ObjectArray* all = Resources::FindObjectsOfTypeAll(TypeOf<ManagedGameObject>());
    EXPECT_LE(4, all->Length());
}

TEST_F(ResourcesApi, BuiltinResourcesNeedANameAndAType)
{
    EXPECT_EQ("ArgumentException: Invalid path",
              ManagedOutcome(
                  [] { return NameOf(Resources::GetBuiltinResource(TypeOf<ManagedGameObject>(), pravix::Str(""))); }));
    EXPECT_EQ("NullReferenceException: (null)",
              ManagedOutcome([] { return NameOf(Resources::GetBuiltinResource(nullptr, pravix::Str("x"))); }));
    EXPECT_EQ(nullptr, Resources::GetBuiltinResource<ManagedGameObject>(pravix::Str("Nothing.mesh")));
}
