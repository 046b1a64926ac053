#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/services/tests/CampaignProfile.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Money 10000, counter 0, stage 1 with thresholds 100 and 1000, stage 2's reward 2001, two members of
// cost 100 each, one owned upgrade costing 50, no bonuses.
class Campaign : public ServicesTest
{
protected:
    Campaign()
    {
        AddDialogCamera();
        LoadTextTables();
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
        store = GameDataStore::Instance();
        store->NewGame();
        StageProgress::SetCurrent(nullptr);
        ContentDatabase::CompletedEntries()->Clear();
        store->SetInt(GameDataStore::StageIndexKey(), 1);
        profile = PlayerProfile::Instance();
        SetUpCampaignProfile(profile);
        profile->stagePenalties->Clear();
        for (int32_t penalty : {0, 40, 60, 80, 100, 120, 140})
            profile->stagePenalties->Add(penalty);

        flow = pravix::NewObject<GameObject>(Str("Flow"))->AddComponent<FlowController>();
        SetStageThresholds(flow);
        for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
            flow->shownPerStage->Add(stage);
    }
    ~Campaign() override
    {
        ContentDatabase::CompletedEntries()->Clear();
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
    }

    static int32_t At(pravix::String* map, pravix::String* key)
    {
        int32_t value = 0;
        GameDataStore::Instance()->GetIntMap(map)->TryGetValue(key, value);
        return value;
    }
    static int32_t AtCurrent(pravix::String* map) { return At(map, FlowController::GetCurrentKey()); }

    pravix::Ref<GameDataStore> store;
    pravix::Ref<PlayerProfile> profile;
    pravix::Ref<FlowController> flow;
};

TEST_F(Campaign, ARewardedRunAndItsStageSettleTheBalanceCounterHistoryAndUnlocks)
{
    // The fixture's campaign ends at stage 1: the stage after it has no prefab.
    ExpectLoggedLine("StageProgress: there is no prefab of stage 2");
    flow->OnStartDialog(0);
    EXPECT_FALSE(PlayerProfile::IsRunInProgress()) << "the start dialog asks for the budget first";
    flow->OnBudgetAnswer(0);
    EXPECT_TRUE(PlayerProfile::IsRunInProgress());
    EXPECT_TRUE(PlayerProfile::IsRunRewarded());
    EXPECT_FALSE(PlayerProfile::GetRunMode());
    EXPECT_EQ(3000, PlayerProfile::GetRunScore());
    EXPECT_EQ(4000, PlayerProfile::GetRunTarget());
    EXPECT_EQ(1, PlayerProfile::GetEntryCountStatic());
    EXPECT_EQ("Run1_0", PlayerProfile::GetRunName()->ToUTF8());

    flow->FinishRun();
    EXPECT_EQ(10500, profile->GetMaskedValue());
    EXPECT_EQ(90, profile->GetCounter());
    EXPECT_EQ(750, AtCurrent(FlowController::RewardMapKey()));
    EXPECT_EQ(90, AtCurrent(FlowController::CounterGainMapKey()));
    EXPECT_EQ(3000, AtCurrent(FlowController::ScoreMapKey()));
    EXPECT_EQ(10500, AtCurrent(FlowController::BalanceMapKey()));
    EXPECT_EQ(200, AtCurrent(FlowController::TotalCostMapKey())) << "the upgrade's cost is booked after the total";
    EXPECT_EQ(200, AtCurrent(FlowController::RosterCostMapKey()));
    EXPECT_EQ(50, FlowController::GetItemCost());
    EXPECT_FALSE(PlayerProfile::IsRunInProgress());
    EXPECT_EQ(0, PlayerProfile::GetRunScore());
    EXPECT_TRUE(store->GetBoolOr(FlowController::UnlockKeyA(), false));
    EXPECT_EQ(750, FlowController::SumStageReward());
    EXPECT_EQ(200, FlowController::SumStageTotalCost());

    flow->ComputeStageState();
    EXPECT_EQ(0, flow->GetStageState());
    flow->FinishStage();
    EXPECT_EQ(11500, profile->GetMaskedValue()) << "half of 2001, toward zero";
    EXPECT_EQ(100, profile->GetCounter()) << "lifted to the lower threshold";
    EXPECT_EQ(2, StageProgress::GetCurrentIndex());
    EXPECT_EQ(0, PlayerProfile::GetEntryCountStatic());
    for (pravix::String* key : {FlowController::UnlockKeyB(), FlowController::UnlockKeyC()})
        EXPECT_TRUE(store->GetBoolOr(key, false)) << key->ToUTF8();

    // Before its first run the new stage looks back at the last run of stage 1, plus its own reward.
    EXPECT_EQ("1-1", FlowController::GetPreviousKey()->ToUTF8());
    EXPECT_EQ(10500 + 2001, flow->GetPreviousBalance());
    EXPECT_EQ(750, FlowController::GetPreviousReward());
    EXPECT_EQ(90, FlowController::GetPreviousCounterGain());
}

TEST_F(Campaign, DialogAnswersStartRunsOfTheirBudgetsAndOthersStartNothing)
{
    struct Case
    {
        const char* what;
        void (FlowController::*answer)(int32_t);
        int32_t option;
        int32_t score; // 0: no run
        bool rewarded;
        bool mode;
    };
    const Case cases[] = {
        {"budget 0", &FlowController::OnBudgetAnswer, 0, 3000, true, false},
        {"budget 1", &FlowController::OnBudgetAnswer, 1, 750, true, false},
        {"budget 2 in mode", &FlowController::OnModeBudgetAnswer, 2, 1500, true, true},
        {"budget 3", &FlowController::OnBudgetAnswer, 3, 0, false, false},
        {"budget -1", &FlowController::OnModeBudgetAnswer, -1, 0, false, false},
        {"start choice 1: half the lower threshold", &FlowController::OnStartDialog, 1, 50, false, false},
        {"past the run limit, play on", &FlowController::OnLimitAnswer, 0, 50, false, false},
        {"past the run limit, back", &FlowController::OnLimitAnswer, 1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        profile->ClearRunRecord();
        ContentDatabase::CompletedEntries()->Clear();
        flow->pending = true;
        (flow.Get()->*c.answer)(c.option);
        EXPECT_EQ(c.score != 0, PlayerProfile::IsRunInProgress()) << c.what;
        EXPECT_EQ(c.score, PlayerProfile::GetRunScore()) << c.what;
        EXPECT_EQ(c.rewarded, PlayerProfile::IsRunRewarded()) << c.what;
        EXPECT_EQ(c.mode, PlayerProfile::GetRunMode()) << c.what;
        EXPECT_EQ(c.score != 0 ? 1 : 0, PlayerProfile::GetEntryCountStatic()) << c.what;
    }
    EXPECT_FALSE(flow->pending) << "the dropped start clears the pending start";
}

TEST_F(Campaign, AnUnrewardedRunTakesThePenaltyAndStillPaysItsCosts)
{
    FlowController::StartRun(3000, false, false);
    flow->FinishRun();
    EXPECT_EQ(10000 - 200 - 50, profile->GetMaskedValue());
    EXPECT_EQ(-40, profile->GetCounter()) << "stage 1's penalty";
    EXPECT_EQ(90, AtCurrent(FlowController::CounterGainMapKey())) << "the gain is booked all the same";
}

TEST_F(Campaign, AStagePaysItsRewardByStateAndNothingPastTheLastStage)
{
    struct Case
    {
        int32_t stage;
        int32_t counter;
        int32_t state;
        int32_t balance;
        int32_t counterAfter;
        int32_t stageAfter;
    };
    // Stage 1: thresholds 100 and 1000, next reward 2001; stage 3: 200 and 2000, next reward 500.
    const Case cases[] = {
        {1, 99, 0, 11000, 100, 2}, {1, 100, 1, 12001, 100, 2}, {1, 1000, 2, 12001, 1000, 2},
        {3, 10, 0, 10250, 200, 4}, {3, 250, 1, 10500, 250, 4}, {0, 5000, 1, 10500, 5000, 1},
        {6, 10, 0, 10000, 10, 6},
    };
    // The fixture's campaign ends at stage 1: each stage a finish reaches after it has no prefab.
    for (const char* line :
         {"StageProgress: there is no prefab of stage 2", "StageProgress: there is no prefab of stage 4",
          "StageProgress: there is no prefab of stage 6"})
        ExpectLoggedLine(line);
    for (const Case& c : cases)
    {
        store->SetInt(GameDataStore::StageIndexKey(), c.stage);
        profile->SetMaskedValue(10000);
        profile->SetCounter(c.counter);
        flow->ComputeStageState();
        EXPECT_EQ(c.state, flow->GetStageState()) << "stage " << c.stage << " counter " << c.counter;
        flow->FinishStage();
        EXPECT_EQ(c.balance, profile->GetMaskedValue()) << "stage " << c.stage << " counter " << c.counter;
        EXPECT_EQ(c.counterAfter, profile->GetCounter()) << "stage " << c.stage;
        EXPECT_EQ(c.stageAfter, StageProgress::GetCurrentIndex()) << "stage " << c.stage;
    }
}

TEST_F(Campaign, APendingBattleResultIsSettledOnce)
{
    struct Case
    {
        bool pending;
        bool won;
        int32_t balance;
        int32_t counter;
    };
    // A won result of score 300 (a counter gain of 9) and reward 30; stage 1's penalty is 40.
    const Case cases[] = {{true, true, 10030, 9}, {true, false, 10000, -40}, {false, true, 10000, 0}};
    for (const Case& c : cases)
    {
        profile->SetMaskedValue(10000);
        profile->SetCounter(0);
        PlayerProfile::SetResultPending(c.pending);
        PlayerProfile::SetResultSuccess(c.won);
        profile->SetResultScore(300);
        profile->SetResultScoreMax(30);
        EXPECT_EQ(c.pending, FlowController::ApplyStageResult()) << c.pending << c.won;
        EXPECT_EQ(c.balance, profile->GetMaskedValue()) << c.pending << c.won;
        EXPECT_EQ(c.counter, profile->GetCounter()) << c.pending << c.won;
        EXPECT_FALSE(PlayerProfile::IsResultPending());
        EXPECT_FALSE(FlowController::ApplyStageResult()) << "settled already";
        EXPECT_EQ(c.balance, profile->GetMaskedValue()) << c.pending << c.won;
    }
}

TEST_F(Campaign, BonusesRaiseTheRewardAndGainWithHalvesToEven)
{
    EXPECT_EQ(750, FlowController::GetReward(3000.0f));
    EXPECT_EQ(90, FlowController::GetCounterGain(3000.0f));
    EXPECT_EQ(2, FlowController::GetReward(10.0f)) << "2.5 goes to the even 2";
    StatBlock* stats = (*profile->roster)[0]->actor->stats;
    stats->rewardFlat = 5;
    stats->rewardPercent = 10;
    stats->counterFlat = 2;
    stats->counterPercent = 7;
    EXPECT_FLOAT_EQ(5.0f + 100.0f * 0.35f, FlowController::RewardFor(100.0f));
    EXPECT_EQ(12, FlowController::GetCounterGain(100.0f));
}
} // namespace
} // namespace Game
