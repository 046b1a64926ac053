#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LeaderProfile.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/TextOnlyRule.h"
#include "managed/game/state/tests/GoalTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

class ConditionRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = GameDataStore::Instance();
        store->SetInt(GameDataStore::StageIndexKey(), 0);
        world.hub->stageIndex = 1;
        world.world.Step();
    }

    static TextOnlyRule* Goal(int32_t reward)
    {
        auto* goal = pravix::NewObject<TextOnlyRule>();
        goal->key = TextOnlyRule::KindName();
        goal->reward = reward;
        return goal;
    }

    void ChooseRewardBonus(float bonus)
    {
        LeaderProfile* leader = HudFixture::New("Leader")->AddComponent<LeaderProfile>();
        leader->stats = pravix::NewObject<StatBlock>();
        leader->stats->rewardBonus = bonus;
        PlayerProfile::Instance()->chosenPrefab = leader;
    }

    int32_t SoundsPlayed() { return world.Heard("GoalComplete"); }
    int32_t GoalsCounted() { return store->GetInt(AchievementReporter::GoalCountKey()); }
    // The feed adds a reward after half a second.
    void LetTheFeedPay() { world.StepListening(HudFixture::Frames(0.6f), "GoalComplete"); }

    GoalTestWorld world;
    pravix::Ref<GameDataStore> store;
};

TEST_F(ConditionRuleTest, AFirstCompletionPlaysPaysTheBonusShowsTheBareRewardAndCountsOnce)
{
    ChooseRewardBonus(0.5f);
    TextOnlyRule* goal = Goal(10);
    EXPECT_FLOAT_EQ(15.0f, goal->GetRewardAmount());
    EXPECT_EQ("Goal met +10", goal->GetNoticeText()->ToUTF8()) << "the notice shows the reward before the bonus";

    goal->SetCompleted(true);
    LetTheFeedPay();
    EXPECT_TRUE(goal->completed);
    EXPECT_EQ(1, SoundsPlayed());
    EXPECT_EQ(15, world.hub->carriedValue);
    EXPECT_TRUE(store->GetBoolOr(Str("goalMet.Entry1TextOnly"), false)) << "entry, stage index and kind";
    EXPECT_EQ(1, GoalsCounted());

    goal->SetCompleted(true);
    LetTheFeedPay();
    EXPECT_EQ(1, SoundsPlayed()) << "completing a completed goal does nothing";
    EXPECT_EQ(15, world.hub->carriedValue);
}

TEST_F(ConditionRuleTest, ANothingRewardStillPlaysAndShowsTheDigitZero)
{
    TextOnlyRule* goal = Goal(0);
    EXPECT_EQ("Goal met +0", goal->GetNoticeText()->ToUTF8());
    goal->SetCompleted(true);
    LetTheFeedPay();
    EXPECT_EQ(1, SoundsPlayed());
    EXPECT_EQ(0, world.hub->carriedValue);
}

TEST_F(ConditionRuleTest, FromTheThirdCampaignStageOnNoFlagIsKeptAndNothingCounted)
{
    store->SetInt(GameDataStore::StageIndexKey(), 2);
    TextOnlyRule* goal = Goal(10);
    goal->SetCompleted(true);
    LetTheFeedPay();
    EXPECT_TRUE(goal->completed);
    EXPECT_EQ(1, SoundsPlayed());
    EXPECT_EQ(10, world.hub->carriedValue);
    EXPECT_FALSE(store->HasKey(goal->GetFlagKey()));
    EXPECT_EQ(0, GoalsCounted());
}

TEST_F(ConditionRuleTest, GoalsOfOneKindShareAFlagAndACompletionAfterAResetReplaysAllButTheCount)
{
    TextOnlyRule* first = Goal(10);
    TextOnlyRule* second = Goal(10);
    first->SetCompleted(true);
    second->SetCompleted(true);
    EXPECT_EQ(1, GoalsCounted()) << "one flag for the two";

    first->SetCompleted(false);
    EXPECT_FALSE(first->completed);
    first->SetCompleted(true);
    LetTheFeedPay();
    EXPECT_EQ(3, SoundsPlayed());
    EXPECT_EQ(30, world.hub->carriedValue);
    EXPECT_EQ(1, GoalsCounted());
}

TEST_F(ConditionRuleTest, TheGoalCounterCountsUpToItsThresholdAndStopsPastIt)
{
    // The 22nd call (the counter at 21) reports; the reporter's own tests follow the report to the platform.
    AchievementReporter* reporter = AchievementReporter::Instance();
    store->SetInt(AchievementReporter::GoalCountKey(), 20);
    reporter->CountGoalCompletion();
    EXPECT_EQ(21, GoalsCounted());
    store->SetInt(AchievementReporter::GoalCountKey(), 22);
    reporter->CountGoalCompletion();
    EXPECT_EQ(22, GoalsCounted()) << "past the threshold the counter stays";
}

TEST_F(ConditionRuleTest, ATextReadOnAColumnLanguageRestoresTheSavedLanguageFirst)
{
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    auto* goal = pravix::NewObject<ConditionRule>();
    goal->key = Str("RoundLimit");
    EXPECT_EQ("Win by round {n}", goal->GetText()->ToUTF8());
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());
    goal->key = Str("Unwritten");
    EXPECT_EQ("#missing# goal.Unwritten", goal->GetText()->ToUTF8());
}
// The goals' shared number pattern, reached as the kinds reach it.
struct NumberedText : ConditionRule
{
    using ConditionRule::ReplaceNumber;
};

TEST(GoalNumberText, ATextOfTwoFormsReadsInTheSecondForMoreThanOne)
{
    GoalTestWorld world;
    struct Case
    {
        const char* text;
        int32_t number;
        const char* read;
    };
    for (const Case& c :
         {Case{"Defeat {n} foe|Defeat {n} foes", 1, "Defeat 1 foe"},
          Case{"Defeat {n} foe|Defeat {n} foes", 2, "Defeat 2 foes"},
          Case{"Defeat {n} foe|Defeat {n} foes", 0, "Defeat 0 foe"}, Case{"Heal {n} health", 12, "Heal 12 health"}})
        EXPECT_EQ(NumberedText::ReplaceNumber(Str(c.text), c.number)->ToUTF8(), c.read) << c.text << ", " << c.number;
}

} // namespace
} // namespace Game
