#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "Runtime/Testing/LoggedLineCheck.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/screens/BattleResultsScreen.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/BattleResultPanel.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/tests/BattleFlowFixture.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// The closing scene as the sample's content builds it, kept under an inactive holder so that only the copy
// the hub makes of it runs: four labels, and three buttons, each a drawn plate with a toolkit button on its
// collider, a pick target sending its message to the screen and a label child. The texts are the state
// fixture's own words in its General table.
class BattleResultsScreenTest : public BattleFlow
{
protected:
    BattleResultsScreenTest()
    {
        // No game is loaded here, so the screen's save has no file to go to.
        ExpectLoggedLine("GameDataStore: there is no save file to write");
        SceneLoader::targetScene = nullptr;
        holder = New("Prefabs");
        holder->SetActive(false);
        screen = New("Results", holder);
        screen->AddComponent<KitePanel>();
        for (const char* label : {"Heading", "Outcome", "Goals", "Reward"})
            New(label, screen)->AddComponent<UILabel>();
        for (auto [button, message] : {std::pair{"Continue", "OnContinueButton"}, std::pair{"Retry", "OnRetryButton"},
                                       std::pair{"Menu", "OnMenuButton"}})
        {
            GameObject* object = New(button, screen);
            object->AddComponent<TessalyEngine::BoxCollider>();
            auto* pick = object->AddComponent<PickTarget>();
            pick->useParent = true;
            pick->messageName = pravix::Str(message);
            object->AddComponent<KiteSprite>();
            object->AddComponent<KiteButton>();
            New("Label", object)->AddComponent<UILabel>();
        }
        screen->AddComponent<BattleResultsScreen>();
        entry->scenePrefab = screen;
        // Three goals over two stages, two of them met.
        for (std::initializer_list<bool> stage : {std::initializer_list<bool>{true, false}, {true}})
        {
            auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
            for (bool met : stage)
            {
                auto* goal = pravix::NewObject<ConditionRule>();
                goal->completed = met;
                goals->Add(goal);
            }
            entry->goalLists->Add(goals);
        }
    }

    // The copy the hub shows, once its reveal has ended; null when none comes.
    BattleResultsScreen* Revealed()
    {
        BattleResultsScreen* shown = nullptr;
        world.StepUntil(
            [&]
            {
                shown = pravix::As<BattleResultsScreen>(TessalyEngine::Object::FindObjectOfType(
                    TessalyEngine::Object::RuntimeTypeOf<BattleResultsScreen>()));
                return shown != nullptr && shown->outcomeLine != nullptr;
            },
            300);
        return shown != nullptr && shown->outcomeLine != nullptr ? shown : nullptr;
    }

    static GameObject* Child(BattleResultsScreen* shown, const char* name)
    {
        TessalyEngine::Transform* found = shown->GetTransform()->Find(pravix::Str(name));
        return found != nullptr ? found->GetGameObject() : nullptr;
    }
    static std::string Text(GameObject* object) { return object->GetComponent<UILabel>()->GetText()->ToUTF8(); }
    static std::string Label(BattleResultsScreen* shown, const char* name) { return Text(Child(shown, name)); }
    static std::string ButtonLabel(BattleResultsScreen* shown, const char* name)
    {
        return Text(Child(shown, name)->GetTransform()->Find(pravix::Str("Label"))->GetGameObject());
    }
    // What the pointer picker does on a tap of the button's collider.
    static void Tap(BattleResultsScreen* shown, const char* name)
    {
        Child(shown, name)->GetComponent<PickTarget>()->OnClick();
    }

    // The party is recorded where it stands, moved and hurt, and then falls in its first turn: the hub's way
    // to a lost battle, with its result panel shown.
    void LoseTheBattle()
    {
        Draw({"a.A", "b.."});
        feed->rallyButton->AddComponent<KitePanel>();
        GameObject* result = New("Result");
        result->AddComponent<BattleResultPanel>();
        result->SetActive(false);
        feed->resultPanel = result;
        hub->introRunning = false;
        hub->stageIndex = 0;
        hub->carriedValue = 15;
        hub->SaveBattle();
        Unit(0)->PlaceOnCell(1, 1);
        StartRoundLoop();
        ASSERT_TRUE(world.StepUntil([this] { return Unit(0)->commandable; }, 200));
        PartyFalls();
        ASSERT_TRUE(world.StepUntil([this] { return feed->IsResultPanelShown(); }, 200));
        ASSERT_TRUE(hub->battleOver);
    }

    void PartyFalls()
    {
        for (int32_t i : {0, 1})
        {
            Unit(i)->GetInfo()->health = 0;
            hub->StartCoroutine(Unit(i)->MakeDefeatRoutine().Get());
        }
    }

    pravix::Ref<GameObject> holder;
    pravix::Ref<GameObject> screen;
};

// A won battle plays the entry's closing scene: the victory's words, the goals met over both stages, the
// score the battle carried and the entry's reward, as the profile's result record keeps them; only Continue
// shows, a drawn, enabled toolkit button, and its tap ends the scene and with it the hub's wait.
TEST_F(BattleResultsScreenTest, AWonBattleShowsVictoryScoreAndRewardAndContinueEndsTheScene)
{
    Draw({".a.A."});
    SetMode(SubEntryKind::Battle);
    tapper->panelFrames = 3;
    hub->carriedValue = 45;
    entry->rewardValue = 30;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return hub->battleFinished; }, 200));
    BattleResultsScreen* shown = Revealed();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->lost);
    EXPECT_EQ("Entry", Label(shown, "Heading"));
    EXPECT_EQ("The day is ours", Label(shown, "Outcome"));
    EXPECT_EQ("2/3 goals", Label(shown, "Goals"));
    EXPECT_EQ("45 points, 30 coins", Label(shown, "Reward"));
    EXPECT_EQ("BattleResultsScreen: Entry: stage cleared, goals met 2 of 3, score 45, reward 30",
              shown->outcomeLine->ToUTF8());

    GameObject* go = Child(shown, "Continue");
    EXPECT_TRUE(go->GetActiveSelf());
    EXPECT_FALSE(Child(shown, "Retry")->GetActiveSelf());
    EXPECT_FALSE(Child(shown, "Menu")->GetActiveSelf());
    EXPECT_EQ("Go on", ButtonLabel(shown, "Continue"));
    EXPECT_TRUE(go->GetComponent<KiteButton>()->IsEnabled()) << "its collider takes taps";
    EXPECT_NE(go->GetComponent<KiteSprite>(), nullptr) << "a plate is drawn where it is tapped";

    pravix::Ref<BattleResultsScreen> kept = shown;
    Tap(shown, "Continue");
    world.Step(2);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(kept));
    for (const std::string& waiting : GameTestWorld::WaitingCoroutines())
        EXPECT_EQ(waiting.find("MakeOverlayRoutine"), std::string::npos) << "the hub no longer waits: " << waiting;
}

// A battle lost after an earlier win finds that win still in the profile's record: the hub that lost it
// decides. The lost form shows the defeat's words, the points carried and no reward, and Retry and Menu in
// place of Continue.
TEST_F(BattleResultsScreenTest, ALostBattleShowsDefeatWithRetryAndMenu)
{
    PlayerProfile::SetResultSuccess(true);
    PlayerProfile::Instance()->SetResultScore(99);
    PlayerProfile::Instance()->SetResultScoreMax(99);
    LoseTheBattle();
    hub->StartCoroutine(hub->MakeOverlayRoutine(entry->scenePrefab).Get());
    BattleResultsScreen* shown = Revealed();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->lost);
    EXPECT_EQ("All have fallen", Label(shown, "Outcome"));
    EXPECT_EQ("15 points, 0 coins", Label(shown, "Reward"));
    EXPECT_EQ("BattleResultsScreen: Entry: stage lost, goals met 2 of 3, score 15, reward 0",
              shown->outcomeLine->ToUTF8());
    EXPECT_FALSE(Child(shown, "Continue")->GetActiveSelf());
    for (auto [button, label] : {std::pair{"Retry", "Again"}, std::pair{"Menu", "To the menu"}})
    {
        GameObject* object = Child(shown, button);
        EXPECT_TRUE(object->GetActiveSelf()) << button;
        EXPECT_EQ(label, ButtonLabel(shown, button));
        EXPECT_TRUE(object->GetComponent<KiteButton>()->IsEnabled()) << button;
    }
}

// Retry is the result panel's retry: the recorded battle is taken up again, the party back on its recorded
// cells at full health and a round loop running, the battle's result panel is gone, so that a second loss
// shows it again, and the scene is over.
TEST_F(BattleResultsScreenTest, RetryOfALostBattleTakesTheRecordUpAgain)
{
    LoseTheBattle();
    hub->StartCoroutine(hub->MakeOverlayRoutine(entry->scenePrefab).Get());
    BattleResultsScreen* shown = Revealed();
    ASSERT_NE(shown, nullptr);
    pravix::Ref<BattleResultsScreen> kept = shown;
    Tap(shown, "Retry");
    world.Step(2);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(kept));
    EXPECT_FALSE(hub->battleOver);
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), std::make_pair(Unit(0)->cellX, Unit(0)->cellY));
    for (int32_t i : {0, 1})
        EXPECT_EQ(10, Unit(i)->GetInfo()->health) << "unit " << i;
    EXPECT_EQ(1, RunningRoundLoops());
    EXPECT_FALSE(feed->IsResultPanelShown());

    ASSERT_TRUE(world.StepUntil([this] { return Unit(0)->commandable; }, 300));
    PartyFalls();
    EXPECT_TRUE(world.StepUntil([this] { return hub->battleOver && feed->IsResultPanelShown(); }, 200))
        << "the second loss is answered as the first";
}

// Menu is the result panel's quit, to the menu: the stage names the battle set aside come back first.
TEST_F(BattleResultsScreenTest, MenuOfALostBattlePutsTheStageNamesBackAndLoadsTheMenu)
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    StageProgress::SetName(pravix::Str("Before"), stage);
    GameStateHub::StoreStageNames();
    StageProgress::SetName(pravix::Str("Renamed in battle"), stage);
    LoseTheBattle();
    hub->StartCoroutine(hub->MakeOverlayRoutine(entry->scenePrefab).Get());
    BattleResultsScreen* shown = Revealed();
    ASSERT_NE(shown, nullptr);
    Tap(shown, "Menu");
    world.Step(2);
    EXPECT_EQ("Before", StageProgress::GetName(stage)->ToUTF8());
    ASSERT_NE(SceneLoader::targetScene.Get(), nullptr);
    EXPECT_EQ("Menu", SceneLoader::targetScene->ToUTF8());
}
} // namespace
} // namespace Game
