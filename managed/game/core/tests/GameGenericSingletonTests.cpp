#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenericSingleton.h"
#include "managed/game/core/tests/GameCoreTestWorld.h"

// One class per case: the statics exist once per type.
namespace Game
{
class LoneService : public GameGenericSingleton<LoneService>
{
    PRAVIX_OBJECT(LoneService, GameGenericSingleton<LoneService>)
public:
    LoneService() = default;
};

class CrowdService : public GameGenericSingleton<CrowdService>
{
    PRAVIX_OBJECT(CrowdService, GameGenericSingleton<CrowdService>)
public:
    CrowdService() = default;
};

class MissingPrefabService : public GameGenericSingleton<MissingPrefabService>
{
    PRAVIX_OBJECT(MissingPrefabService, GameGenericSingleton<MissingPrefabService>)
public:
    MissingPrefabService() = default;
};

class StartingService : public GameGenericSingleton<StartingService>
{
    PRAVIX_OBJECT(StartingService, GameGenericSingleton<StartingService>)
public:
    StartingService() = default;
};
} // namespace Game

GAME_CLASS(LoneService, Game::GameGenericSingleton<Game::LoneService>) {}
GAME_CLASS(CrowdService, Game::GameGenericSingleton<Game::CrowdService>) {}
GAME_CLASS(MissingPrefabService, Game::GameGenericSingleton<Game::MissingPrefabService>)
{
    c.Attribute<Game::SingletonResourceTag>("Services/NoSuchPrefab");
}
GAME_CLASS(StartingService, Game::GameGenericSingleton<Game::StartingService>) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using EngineObject = TessalyEngine::Object;

template <class T> T* Loaded(const char* name)
{
    return pravix::NewObject<GameObject>(pravix::Str(name))->AddComponent<T>();
}

template <class T> int32_t LoadedCount()
{
    pravix::Array<pravix::Ref<T>>* found = EngineObject::FindAllOfType<T>();
    return found == nullptr ? 0 : found->Length();
}

template <class T> void DestroyAll()
{
    pravix::Array<pravix::Ref<T>>* found = EngineObject::FindAllOfType<T>();
    for (int32_t i = 0; found != nullptr && i < found->Length(); i++)
        EngineObject::DestroyImmediate(found->Data()[i]->GetGameObject());
}

class SingletonTest : public GameCoreTest
{
protected:
    ~SingletonTest() override
    {
        DestroyAll<LoneService>();
        DestroyAll<CrowdService>();
        DestroyAll<MissingPrefabService>();
        DestroyAll<StartingService>();
    }
};

TEST_F(SingletonTest, WithNothingLoadedABareInstanceIsMadeOnceAndHeld)
{
    LogCapture log;
    LoneService* instance = LoneService::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject()->GetName()->View(), u"Game.LoneService");
    EXPECT_EQ(log.Count("Created the single instance"), 1);
    EXPECT_EQ(LoneService::Instance(), instance);
    EXPECT_EQ(LoadedCount<LoneService>(), 1);

    // After the mark is cleared the loaded objects are searched again.
    instance->ClearHeldMark();
    EngineObject::DestroyImmediate(instance->GetGameObject());
    LoneService* replacement = Loaded<LoneService>("replacement");
    EXPECT_EQ(LoneService::Instance(), replacement);
    EXPECT_EQ(log.Count("Created the single instance"), 1);
}

TEST_F(SingletonTest, TheFirstOfSeveralLoadedWinsAndTheOthersAreDestroyedWithOneWarning)
{
    Loaded<CrowdService>("a");
    Loaded<CrowdService>("b");
    Loaded<CrowdService>("c");
    CrowdService* first = EngineObject::FindAllOfType<CrowdService>()->Data()[0].Get();
    LogCapture log;
    EXPECT_EQ(CrowdService::Instance(), first);
    EXPECT_EQ(LoadedCount<CrowdService>(), 1);
    EXPECT_TRUE(EngineObject::IsAlive(first));
    EXPECT_EQ(log.Count("More than one loaded object of type Game.CrowdService"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SingletonTest, ATagNamingNoResourceLogsOneErrorAndMakesABareInstance)
{
    ExpectLoggedLine("No prefab could be loaded from \"Services/NoSuchPrefab\" for the single instance of "
                     "Game.MissingPrefabService; making a bare one.");
    LogCapture log;
    MissingPrefabService* instance = MissingPrefabService::Instance();
    ASSERT_TRUE(EngineObject::IsAlive(instance));
    EXPECT_EQ(log.Count("No prefab could be loaded from \"Services/NoSuchPrefab\" for the single instance of "
                        "Game.MissingPrefabService"),
              1);
    EXPECT_EQ(instance->GetGameObject()->GetName()->View(), u"Game.MissingPrefabService");
}

TEST_F(SingletonTest, ALaterCopyDestroysItselfAndAnswersFalse)
{
    StartingService* held = Loaded<StartingService>("held");
    EXPECT_EQ(StartingService::Instance(), held);
    StartingService* copy = Loaded<StartingService>("copy");
    GameObject* copyObject = copy->GetGameObject();
    EXPECT_FALSE(copy->EnforceSingleInstance());
    EXPECT_FALSE(EngineObject::IsAlive(copyObject));
    EXPECT_TRUE(held->EnforceSingleInstance());
    EXPECT_EQ(LoadedCount<StartingService>(), 1);
}
} // namespace
} // namespace Game
