#include <gtest/gtest.h>

#include <string>

#include "Runtime/Testing/LogCapture.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/NoticePopup.h"
#include "managed/game/content/ProgressPanel.h"
#include "managed/game/content/ResultsScreen.h"
#include "managed/game/content/StageBalancePanel.h"
#include "managed/game/content/StageClearScreen.h"
#include "managed/game/content/tests/ScreenTestWorld.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/services/tests/CampaignProfile.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string Localised(const std::string& key)
{
    return LanguageManager::GetDefault(Str(key.c_str()))->ToUTF8();
}

// The after-battle scene at stage 1 (thresholds 100 and 1000, stage 2's reward 2001): money 10000, counter 0,
// two members costing 100 each and an owned upgrade costing 50, with the flow controller and the panels
// the result screens go between.
class ResultScreens : public ::testing::Test
{
protected:
    ResultScreens()
    {
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
        screen.Panels({"StageClear", "Reward", "StageResults", "StagePanel", "ResumePanel"}, {"StageClear"});
        StageProgress::SetCurrent(nullptr);
        ContentDatabase::CompletedEntries()->Clear();
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
        profile = PlayerProfile::Instance();
        SetUpCampaignProfile(profile);
        profile->stagePenalties->Clear();
        for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
            profile->stagePenalties->Add(40);

        flow = New("Flow")->AddComponent<FlowController>();
        SetStageThresholds(flow);
        for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
            flow->shownPerStage->Add(stage * 10 + 5);
    }
    ~ResultScreens() override
    {
        ContentDatabase::CompletedEntries()->Clear();
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
    }

    // A battle won with the score and the reward, its result pending; the flag raised at the stage's end.
    void WonBattle(int32_t score, int32_t reward, bool stageEnd)
    {
        ContentDatabase::CompletedEntries()->Add(Str("Run0_1"));
        profile->SetResultScore(score);
        profile->SetResultScoreMax(reward);
        PlayerProfile::SetResultSuccess(true);
        PlayerProfile::SetResultPending(true);
        PlayerProfile::SetResultFlag1(stageEnd);
    }

    StageClearScreen* ShowStageClear()
    {
        GameObject* holder = New("StageClearScreen");
        holder->SetActive(false);
        auto* shown = holder->AddComponent<StageClearScreen>();
        shown->headingLabel = ScreenTestWorld::Label("Heading", holder);
        shown->scoreLabel = ScreenTestWorld::Label("Score", holder);
        shown->progressSprite = New("Bar", holder)->AddComponent<KiteSprite>();
        shown->nextFigureLabel = ScreenTestWorld::Label("Next", holder);
        shown->differenceLabel = ScreenTestWorld::Label("Difference", holder);
        shown->bestLabel = ScreenTestWorld::Label("Best", holder);
        shown->recordLabel = ScreenTestWorld::Label("Record", holder);
        shown->rewardInfo = New("RewardInfo", holder)->AddComponent<HoverTooltip>();
        shown->gainInfo = New("GainInfo", holder)->AddComponent<HoverTooltip>();
        shown->continueObject = New("Continue", holder);
        for (int32_t i = 0; i < StageClearScreen::kLineCount; i++)
            shown->commentBubbles->Add(ScreenTestWorld::Label("Line", New("Bubble", holder)));
        holder->SetActive(true);
        screen.world.Step();
        return shown;
    }

    ResultsScreen* ShowResults()
    {
        GameObject* holder = New("ResultsScreen");
        holder->SetActive(false);
        auto* shown = holder->AddComponent<ResultsScreen>();
        shown->headingLabel = ScreenTestWorld::Label("Heading", holder);
        shown->gradeLabel = ScreenTestWorld::Label("Grade", holder);
        shown->captionLabel = ScreenTestWorld::Label("Caption", holder);
        shown->totalsLabel = ScreenTestWorld::Label("Totals", holder);
        holder->SetActive(true);
        screen.world.Step();
        return shown;
    }

    ScreenTestWorld screen;
    pravix::Ref<PlayerProfile> profile;
    pravix::Ref<FlowController> flow;
};

TEST_F(ResultScreens, AStagesLastBattleCountsUpSettlesItsResultAndLeadsThroughTheResultsToTheReward)
{
    WonBattle(3000, 30, true);
    StageClearScreen* clear = ShowStageClear();
    EXPECT_EQ("3,000", ScreenTestWorld::Text(clear->scoreLabel));
    EXPECT_EQ("0", ScreenTestWorld::Text(clear->nextFigureLabel));
    EXPECT_EQ("Net -200", ScreenTestWorld::Text(clear->differenceLabel)) << "nothing counted, the upkeep due";
    EXPECT_FLOAT_EQ(1.0f, clear->progressSprite->GetFillAmount());
    EXPECT_FALSE(clear->continueObject->GetActiveSelf());
    EXPECT_EQ(Localised("ClearBest") + ": 0", ScreenTestWorld::Text(clear->bestLabel))
        << "the caption stands apart from its figure";
    screen.world.Step();
    EXPECT_FLOAT_EQ(0.9f, clear->differenceLabel->GetColor().r) << "below 0 is red";

    screen.PressConfirm();
    clear->OnContinueButton();
    EXPECT_EQ(10000, profile->GetMaskedValue()) << "no confirm before the count ends";

    screen.world.Step(ScreenTestWorld::Frames(5.2f));
    ASSERT_TRUE(clear->continueObject->GetActiveSelf());
    EXPECT_EQ("0", ScreenTestWorld::Text(clear->scoreLabel));
    EXPECT_FLOAT_EQ(0.0f, clear->progressSprite->GetFillAmount());
    EXPECT_EQ("90", ScreenTestWorld::Text(clear->nextFigureLabel));
    EXPECT_EQ("Net 550", ScreenTestWorld::Text(clear->differenceLabel)) << "reward 750 less the upkeep";
    EXPECT_FLOAT_EQ(0.3f, clear->differenceLabel->GetColor().r);

    GameObject* other = New("OtherScreen");
    PointerPicker::PushFocus(other);
    screen.PressConfirm();
    clear->OnContinueButton();
    EXPECT_EQ(10000, profile->GetMaskedValue()) << "no confirm while another screen has the focus";
    PointerPicker::RemoveFocus(other);

    // A battle is not a run: settling one would take the stage's penalty for a won battle.
    clear->OnContinueButton();
    screen.world.Step();
    EXPECT_EQ(10030, profile->GetMaskedValue()) << "the battle's reward";
    EXPECT_EQ(90, profile->GetCounter());
    EXPECT_FALSE(PlayerProfile::IsResultPending());
    EXPECT_TRUE(screen.PanelShown("StageResults")) << "the stage's end skips the notice";
    screen.PressConfirm();
    EXPECT_EQ(10030, profile->GetMaskedValue()) << "the result is settled once";
    screen.world.Step(ScreenTestWorld::Frames(1.2f));
    EXPECT_FALSE(screen.PanelShown("StageClear"));
    EXPECT_FALSE(screen.PanelShown("Reward"));

    ResultsScreen* results = ShowResults();
    EXPECT_NE(std::string::npos, ScreenTestWorld::Text(results->headingLabel).find(" 1"));
    EXPECT_EQ(Localised("ResultsGradeText0"), ScreenTestWorld::Text(results->captionLabel))
        << "a counter of 90 is below the lower threshold";

    results->OnContinueButton();
    screen.world.Step(ScreenTestWorld::Frames(1.2f));
    EXPECT_TRUE(screen.PanelShown("Reward"));
    EXPECT_FALSE(screen.PanelShown("StageResults"));
    EXPECT_EQ(1, StageProgress::GetCurrentIndex()) << "the slot summary after the reward finishes the stage";
    EXPECT_EQ(10030, profile->GetMaskedValue());
}

TEST_F(ResultScreens, AnotherBattleWaitsForTheNoticeBeforeTheRewardPanel)
{
    GameObject* camera = New("Main Camera");
    camera->AddComponent<TessalyEngine::Camera>();
    camera->SetTag(Str("MainCamera"));
    New("Interface", camera);
    WonBattle(0, 40, false);
    StageClearScreen* clear = ShowStageClear();
    EXPECT_EQ("Net -200", ScreenTestWorld::Text(clear->differenceLabel));
    screen.world.Step(ScreenTestWorld::Frames(5.2f));
    EXPECT_FLOAT_EQ(0.0f, clear->progressSprite->GetFillAmount()) << "a score of 0 empties the bar";

    screen.PressConfirm();
    TessalyEngine::Transform* notice = camera->GetTransform()->Find(Str("Interface"))->GetChild(0);
    ASSERT_NE(nullptr, notice->GetGameObject()->GetComponent<NoticePopup>());
    screen.world.Step(10);
    EXPECT_FALSE(screen.PanelShown("Reward"));
    EXPECT_FALSE(screen.PanelShown("StageResults"));

    notice->GetGameObject()->SendMessage(Str("Close"));
    screen.world.Step();
    EXPECT_TRUE(screen.PanelShown("Reward")) << "the notice's button closes it";
    EXPECT_FALSE(screen.PanelShown("StageResults"));
    EXPECT_EQ(10040, profile->GetMaskedValue()) << "settled once, before the notice";
}

TEST_F(ResultScreens, TheResultsShowTheGradeOfTheStageCounterAndOnlyTheTopGradeReportsItsAchievement)
{
    LogCapture log;
    AchievementReporter::Instance();
    screen.world.Step(5);
    for (int32_t grade : {0, 1, 2})
    {
        profile->SetCounter(grade == 0 ? 99 : grade == 1 ? 100 : 1000);
        ResultsScreen* results = ShowResults();
        const std::string key = std::to_string(grade);
        EXPECT_EQ(Localised("ResultsGrade") + ": " + Localised("ResultsGradeTitle" + key),
                  ScreenTestWorld::Text(results->gradeLabel));
        EXPECT_EQ(Localised("ResultsGradeText" + key), ScreenTestWorld::Text(results->captionLabel));
        screen.world.Step(3);
        log.Clear();
        AchievementReporter::LogAchievements();
        screen.world.Step(3);
        EXPECT_EQ(grade == 2, log.Contains("[tessaly.achievement21, 100, completed]")) << "grade " << grade;
        TessalyEngine::Object::Destroy(results->GetGameObject());
        screen.world.Step();
    }
}

TEST_F(ResultScreens, ADifferenceOfExactlyZeroIsGreen)
{
    for (int32_t i = 0; i < profile->roster->Count(); i++)
        (*profile->roster)[i]->actor->cost = 0;
    WonBattle(3000, 30, true);
    StageClearScreen* clear = ShowStageClear();
    screen.world.Step();
    EXPECT_EQ("Net 0", ScreenTestWorld::Text(clear->differenceLabel));
    EXPECT_FLOAT_EQ(0.3f, clear->differenceLabel->GetColor().r);
    EXPECT_FLOAT_EQ(0.9f, clear->differenceLabel->GetColor().g);
}

TEST_F(ResultScreens, TheBalancePanelNetsTheStagesFiguresKeepingTheSign)
{
    (*profile->roster)[1]->actor->cost = 0;
    for (const char* name : {"Run0_1", "Run1_1"})
        ContentDatabase::CompletedEntries()->Add(Str(name));
    GameDataStore* store = GameDataStore::Instance();
    auto* balances = store->GetIntMap(FlowController::BalanceMapKey());
    balances->Set(Str("1-1"), 500);
    store->SetIntMap(FlowController::BalanceMapKey(), balances);
    auto* rewards = store->GetIntMap(FlowController::RewardMapKey());
    rewards->Set(Str("1-1"), 20);
    store->SetIntMap(FlowController::RewardMapKey(), rewards);
    FlowController::AddExtraCost(30);
    FlowController::AddItemCost(40);

    GameObject* holder = New("Balance");
    holder->SetActive(false);
    auto* panel = holder->AddComponent<StageBalancePanel>();
    panel->incomeLabel = ScreenTestWorld::Label("Income", holder);
    panel->netLabel = ScreenTestWorld::Label("Net", holder);
    panel->upkeepLabel = ScreenTestWorld::Label("Upkeep", holder);
    panel->extraCostLabel = ScreenTestWorld::Label("Extra", holder);
    panel->itemCostLabel = ScreenTestWorld::Label("Items", holder);
    panel->previousRewardLabel = ScreenTestWorld::Label("Reward", holder);
    panel->estimateLabel = ScreenTestWorld::Label("Estimate", holder);
    holder->SetActive(true);
    EXPECT_EQ("+500", ScreenTestWorld::Text(panel->incomeLabel));
    EXPECT_EQ("-100", ScreenTestWorld::Text(panel->upkeepLabel));
    EXPECT_EQ("-30", ScreenTestWorld::Text(panel->extraCostLabel));
    EXPECT_EQ("-40", ScreenTestWorld::Text(panel->itemCostLabel));
    EXPECT_EQ("+20", ScreenTestWorld::Text(panel->previousRewardLabel));
    EXPECT_EQ("+350", ScreenTestWorld::Text(panel->netLabel));
    EXPECT_EQ("25.0", ScreenTestWorld::Text(panel->estimateLabel));

    FlowController::AddItemCost(960);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ("+-610", ScreenTestWorld::Text(panel->netLabel));

    profile->SetCounter(90);
    GameObject* progressHolder = New("Progress");
    progressHolder->SetActive(false);
    auto* progress = progressHolder->AddComponent<ProgressPanel>();
    progress->counterLabel = ScreenTestWorld::Label("Counter", progressHolder);
    progress->stageValueLabel = ScreenTestWorld::Label("Shown", progressHolder);
    progress->estimateLabel = ScreenTestWorld::Label("Estimate", progressHolder);
    progressHolder->SetActive(true);
    EXPECT_EQ("90", ScreenTestWorld::Text(progress->counterLabel));
    EXPECT_EQ("15", ScreenTestWorld::Text(progress->stageValueLabel));
    EXPECT_EQ("3.0", ScreenTestWorld::Text(progress->estimateLabel));
}
} // namespace
} // namespace Game
