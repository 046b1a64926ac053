#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/state/HudFlag.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// The intro scene of the fixture holds one "Intro Player"; the scene loads on the loading thread, so the
// waits give it real time between frames.
class HubUnitIntro : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubUnitIntro()
    {
        world.Step(3);
        hub->sceneObjectA = pravix::NewObject<GameObject>(pravix::Str("Hud A"));
        hub->sceneObjectB = pravix::NewObject<GameObject>(pravix::Str("Hud B"));
        lists->unitNames->Add(pravix::Str("Wren"));
        lists->unitNames->Add(pravix::Str("Brand"));
    }
    ~HubUnitIntro() override { GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0); }

    void Start(int32_t index) { hub->StartCoroutine(Watch(hub, hub->MakeUnitIntroRoutine(index), ended).Get()); }

    // The scene's player once its load has completed, the frame after the fade begins.
    ScenePlayer* AwaitPlayer()
    {
        const bool found = world.StepUntil([&] { return world.Find("Intro Player") != nullptr; }, 400);
        return found ? world.Find("Intro Player")->GetComponent<ScenePlayer>() : nullptr;
    }

    bool HudShown() { return hub->sceneObjectA->GetActiveSelf() && hub->sceneObjectB->GetActiveSelf(); }

    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
};

TEST_F(HubUnitIntro, TheSceneBeginsWithTheListedNameBehindTheHiddenHudAndEndsWhenItsPlayerGoes)
{
    Start(1);
    world.Step(Frames(0.5f) - 2);
    EXPECT_TRUE(HudShown()) << "the half-second pause comes first";
    // The scene is there a fixed count of frames after the pause, however long the loading takes: a replay
    // on the fixed clock sees the card, and the battle after it, at the same frames on every machine.
    world.Step(3);
    GameObject* shown = world.Find("Intro Player");
    ASSERT_NE(shown, nullptr) << "the card's scene the frame after its load";
    ScenePlayer* player = shown->GetComponent<ScenePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playedName->ToUTF8(), "Brand");
    EXPECT_FALSE(hub->sceneObjectA->GetActiveSelf());
    EXPECT_FALSE(hub->sceneObjectB->GetActiveSelf());
    world.Step(20);
    EXPECT_FALSE(*ended) << "it plays while its player is there";
    TessalyEngine::Object::Destroy(player->GetGameObject());
    ASSERT_TRUE(world.StepUntil([&] { return *ended; }, 10));
    EXPECT_TRUE(HudShown());
}

TEST_F(HubUnitIntro, AStoppedSceneIsPlayedAgainOnceThePulsePanelCloses)
{
    auto* entry = pravix::NewObject<GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
    entry->gaugeThreshold = 50;
    entry->gaugeMax = 100;
    ContentDatabase::currentEntry = entry;
    MessageFeed* feed = HudFixture::BuildFeed();
    feed->pulsePanel->SetActive(false);
    Start(0);
    ScenePlayer* first = AwaitPlayer();
    ASSERT_NE(first, nullptr);
    first->stopFlag = true;
    TessalyEngine::Object::Destroy(first->GetGameObject());
    ASSERT_TRUE(world.StepUntil([&] { return feed->pulsePanel->GetActiveSelf(); }, 10));
    EXPECT_TRUE(HudShown()) << "the battle is back behind the notice";
    world.Step(20);
    EXPECT_EQ(world.Find("Intro Player"), nullptr) << "the replay waits for the notice";
    feed->pulsePanel->SetActive(false);
    ScenePlayer* again = AwaitPlayer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->playedName->ToUTF8(), "Wren");
    EXPECT_FALSE(HudShown());
    TessalyEngine::Object::Destroy(again->GetGameObject());
    ASSERT_TRUE(world.StepUntil([&] { return *ended; }, 10));
    EXPECT_FALSE(feed->pulsePanel->GetActiveSelf());
}

TEST_F(HubUnitIntro, APlayerThatNeverGoesIsGivenUpOnAndTheBattleComesBack)
{
    ExpectLoggedLine("GameStateHub: gave up waiting for the intro scene's player to finish after frames: 6000");
    LogCapture log;
    Start(1);
    ASSERT_NE(AwaitPlayer(), nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return *ended; }, GameStateHub::kFlowWaitFrames + 10));
    EXPECT_TRUE(
        log.Contains("GameStateHub: gave up waiting for the intro scene's player to finish after frames: 6000"));
    EXPECT_TRUE(HudShown());
}

TEST_F(HubUnitIntro, TheFirstSlotShowsItsScenePrefabBeforeTheIntro)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
    Start(0);
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("First Slot Intro(Clone)") != nullptr; }, Frames(0.5f) + 5));
    world.Step(20);
    EXPECT_TRUE(HudShown()) << "the intro waits for the prefab's scene";
    TessalyEngine::Object::Destroy(world.Find("First Slot Intro(Clone)"));
    ScenePlayer* player = AwaitPlayer();
    ASSERT_NE(player, nullptr);
    TessalyEngine::Object::Destroy(player->GetGameObject());
    EXPECT_TRUE(world.StepUntil([&] { return *ended; }, 10));
}

TEST_F(HubUnitIntro, AnIndexWithoutANameIsLoggedAndPlaysNothing)
{
    ExpectLoggedLine("GameStateHub: no listed unit name at 2");
    LogCapture log;
    Start(2);
    EXPECT_TRUE(world.StepUntil([&] { return *ended; }, 2));
    EXPECT_TRUE(log.Contains("no listed unit name at 2"));
    world.Step(Frames(0.5f) + 10);
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(world.Find("Intro Player"), nullptr);
}
} // namespace
} // namespace Game
