#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleResultPanel.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/tests/BattleFlowFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
// A party of a and b against A, recorded where they stand, with the feed's result panel hidden. The party
// is then moved, hurt and counted for, so a resume shows what it takes back.
class BattleResult : public BattleFlow
{
protected:
    BattleResult()
    {
        Draw({"a.A", "b.."});
        // A panel of its own keeps the rally button's widgets from the units' panel, for the HUD's reset.
        feed->rallyButton->AddComponent<KitePanel>();
        resultObject = New("Result");
        panel = resultObject->AddComponent<BattleResultPanel>();
        panel->value = 7;
        resultObject->SetActive(false);
        feed->resultPanel = resultObject;
        hub->introRunning = false;
        hub->stageIndex = 0;
        hub->carriedValue = 30;
        hub->SaveBattle();
        hub->carriedValue = 45;
        Unit(0)->PlaceOnCell(1, 1);
        Unit(0)->GetInfo()->health = 4;
        hub->roundNumber = 3;
        hub->battleValue = 12;
        hub->defeatCount = 2;
        tapper->tapping = false;
    }

    // Both party units fall in the first party turn.
    void LoseTheBattle()
    {
        StartRoundLoop();
        ASSERT_TRUE(world.StepUntil([this] { return Unit(0)->commandable; }, 200));
        for (int32_t i : {0, 1})
        {
            Unit(i)->GetInfo()->health = 0;
            hub->StartCoroutine(Unit(i)->MakeDefeatRoutine().Get());
        }
        ASSERT_TRUE(world.StepUntil([this] { return feed->IsResultPanelShown(); }, 200));
        world.Step(2);
    }

    GridCell* Cell(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y)); }

    pravix::Ref<TessalyEngine::GameObject> resultObject;
    pravix::Ref<BattleResultPanel> panel;
};

TEST_F(BattleResult, ALostBattleShowsThePanelAndItsRetryTakesTheRecordedBattleUpAgain)
{
    LoseTheBattle();
    EXPECT_TRUE(hub->battleOver);
    EXPECT_EQ(0, panel->value) << "a lost battle shows the value 0";
    EXPECT_EQ(0, RunningRoundLoops()) << "the round loop stops with the loss";

    resultObject->SendMessage(pravix::Str("OnRetryButton"));
    world.Step();
    EXPECT_FALSE(resultObject->GetActiveSelf());
    EXPECT_FALSE(hub->battleOver);
    GridUnit* a = Unit(0);
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), std::make_pair(a->cellX, a->cellY)) << "back on its recorded cell";
    EXPECT_EQ(Cell(0, 1)->occupant.Get(), a->GetGameObject());
    EXPECT_EQ(GridCell::kFree, Cell(1, 1)->kind);
    for (int32_t i : {0, 1})
        EXPECT_EQ(10, Unit(i)->GetInfo()->health) << "unit " << i;
    EXPECT_EQ(30, hub->carriedValue);
    EXPECT_EQ(0, hub->battleValue);
    EXPECT_EQ(0, hub->defeatCount);
    EXPECT_EQ(1, RunningRoundLoops());

    // The battle goes on from a fresh round: a party turn begins and the panel stays away.
    EXPECT_TRUE(world.StepUntil([a] { return a->commandable && a->turnStarted; }, 300));
    EXPECT_FALSE(resultObject->GetActiveSelf());
    EXPECT_FALSE(hub->battleOver);
}

// A loss reaches the entry's closing scene, as a win does, with the loss in the profile's result record in
// place of the win an earlier battle left there.
TEST_F(BattleResult, ALostBattleOpensTheEntrysClosingSceneOnTheLossItRecords)
{
    entry->scenePrefab = New("Closing");
    PlayerProfile::SetResultSuccess(true);
    PlayerProfile::SetResultTag(pravix::Str("Earlier"));
    PlayerProfile::Instance()->SetResultScore(40);
    PlayerProfile::SetResultPending(true);
    LogCapture log;

    LoseTheBattle();
    EXPECT_EQ(1, log.Count("GameStateHub: the battle is lost"));
    EXPECT_NE(nullptr, TessalyEngine::GameObject::Find(pravix::Str("Closing(Clone)")));
    EXPECT_FALSE(PlayerProfile::IsResultSuccess());
    EXPECT_EQ("Entry", PlayerProfile::GetResultTag()->ToUTF8());
    EXPECT_EQ(0, PlayerProfile::GetResultScore());
    EXPECT_FALSE(PlayerProfile::IsResultPending()) << "a loss leaves nothing for the menu to hand out";
    world.Step(10);
    EXPECT_EQ(1, log.Count("GameStateHub: the battle is lost")) << "the loss is told once";
    EXPECT_NE(nullptr, TessalyEngine::GameObject::Find(pravix::Str("Closing(Clone)"))) << "it waits for the player";

    // The retry takes the battle up again, and the scene that told the loss goes with it.
    resultObject->SendMessage(pravix::Str("OnRetryButton"));
    world.Step(2);
    EXPECT_FALSE(hub->battleOver);
    EXPECT_EQ(nullptr, TessalyEngine::GameObject::Find(pravix::Str("Closing(Clone)")));
}

TEST_F(BattleResult, RetryOfAPanelShownWithAnotherValueOnlyHidesIt)
{
    resultObject->SetActive(true);
    panel->OnRetryButton();
    EXPECT_FALSE(resultObject->GetActiveSelf());
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), std::make_pair(Unit(0)->cellX, Unit(0)->cellY));
    EXPECT_EQ(0, RunningRoundLoops());
}

TEST_F(BattleResult, QuitPutsTheStageNamesBackAndLeavesForTheHub)
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    StageProgress::SetName(pravix::Str("Before"), stage);
    StageProgress::SetName(pravix::Str("Next"), stage + 1);
    GameStateHub::StoreStageNames();
    StageProgress::SetName(pravix::Str("Renamed in battle"), stage);
    StageProgress::SetName(pravix::Str("Also renamed"), stage + 1);
    LoseTheBattle();
    panel->OnQuitButton();
    EXPECT_EQ("Before", StageProgress::GetName(stage)->ToUTF8());
    EXPECT_EQ("Next", StageProgress::GetName(stage + 1)->ToUTF8());
    ASSERT_TRUE(SceneLoader::targetScene.Get() != nullptr);
    EXPECT_EQ(SceneRoles::HubScene()->ToUTF8(), SceneLoader::targetScene->ToUTF8());
}
TEST_F(BattleResult, RestartStartsTheBattleOverNoLongerLost)
{
    LoseTheBattle();
    New(GameStateHub::MarkerObjectName());
    entry->boardName = pravix::Str("Field");
    hub->madeOnDemand = false;
    hub->introRunning = true;
    for (int32_t i : {0, 1})
        Unit(i)->GetInfo()->health = 10;
    resultObject->SendMessage(pravix::Str("OnRestartButton"));
    EXPECT_FALSE(resultObject->GetActiveSelf());
    EXPECT_FALSE(hub->battleOver);
    EXPECT_EQ(-1, hub->stageIndex) << "the battle's start prepares it anew";
    ASSERT_TRUE(world.StepUntil([this] { return hub->stageIndex == 0 && !hub->introRunning; }, 300));
    world.Step(5);
    EXPECT_FALSE(resultObject->GetActiveSelf());
    EXPECT_FALSE(hub->battleOver);
}
} // namespace
} // namespace Game
