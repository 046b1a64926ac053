#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;

// The game's progress between battles: it starts a run with a budget, settles the run when it ends (reward,
// counter, costs, the per-run history) and the stage when it ends, and answers the result screens' figures.
// The per-run history lives in the game data store as eight maps by entry key (stage, separator, entry
// number), each written at once; a missing key counts 0. One controller per management scene; the current
// one is the last woken.
class FlowController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FlowController, TessalyEngine::PravixBehaviour)
public:
    using IntList = pravix::List<int32_t>;
    using EntryList = pravix::List<pravix::Ref<ContentEntry>>;

    FlowController();

    static constexpr pravix::TextConstant<"-"> EntryKeySeparator{};
    static constexpr pravix::TextConstant<"counterGainByEntry"> CounterGainMapKey{};
    static constexpr pravix::TextConstant<"scoreByEntry"> ScoreMapKey{};
    static constexpr pravix::TextConstant<"balanceByEntry"> BalanceMapKey{};
    static constexpr pravix::TextConstant<"rewardByEntry"> RewardMapKey{};
    static constexpr pravix::TextConstant<"itemCostByEntry"> ItemCostMapKey{};
    static constexpr pravix::TextConstant<"rosterCostByEntry"> RosterCostMapKey{};
    static constexpr pravix::TextConstant<"extraCostByEntry"> ExtraCostMapKey{};
    static constexpr pravix::TextConstant<"totalCostByEntry"> TotalCostMapKey{};
    static constexpr pravix::TextConstant<"unlockWorkshop"> UnlockKeyA{};
    static constexpr pravix::TextConstant<"unlockShop"> UnlockKeyB{};
    static constexpr pravix::TextConstant<"unlockUpgrades"> UnlockKeyC{};
    static constexpr pravix::TextConstant<"campaignStarted"> FirstStageKey{};
    // Followed by the stage number: true once the stage's opening panel was seen.
    static constexpr pravix::TextConstant<"stagePanelSeen"> StagePanelSeenPrefix{};
    static constexpr pravix::TextConstant<"StagePanel"> StagePanelName{};
    static constexpr pravix::TextConstant<"ResumePanel"> ResumePanelName{};
    static constexpr pravix::TextConstant<"Management"> MusicCategory{};
    static constexpr pravix::TextConstant<"ManagementTheme"> MusicTrack{};
    static constexpr pravix::TextConstant<"Run"> RunNamePrefix{};
    static constexpr pravix::TextConstant<"_"> RunNameSeparator{};
    static constexpr pravix::TextConstant<"Run"> EntryNamePrefix{};
    static constexpr pravix::TextConstant<"Battle"> BattleScene{};
    // Completed entries holding the marker and a word report an achievement each.
    static constexpr pravix::TextConstant<"Trial"> AchievementMarker{};
    static constexpr pravix::TextConstant<"Gold"> FirstAchievementWord{};
    static constexpr pravix::TextConstant<"Silver"> SecondAchievementWord{};
    // The name stage 5 bears when it is the campaign's final stage.
    static constexpr pravix::TextConstant<"Homeward"> FinalStageName{};
    static constexpr int32_t kFinalStage = 5;
    static constexpr int32_t kStageCount = 7;
    static constexpr int32_t kRunTarget = 4000;
    static constexpr float kRunValue = 1000.0f;
    // The budget dialog's options 0, 1 and 2.
    static constexpr int32_t kBudgets[3] = {3000, 750, 1500};
    static constexpr pravix::TextConstant<"dialogRunTitle"> DialogTitle{};
    static constexpr pravix::TextConstant<"dialogRunLimit"> LimitText{};
    static constexpr pravix::TextConstant<"dialogBudgetMode"> BudgetText1{};
    static constexpr pravix::TextConstant<"dialogBudget"> BudgetText2{};

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    // Null outside the scenes that have one.
    static FlowController* Current();

    // The current stage and the profile's entry count, joined by the separator.
    static pravix::String* GetCurrentKey();
    // The run before the current one: of this stage while it has one, else the last of the stage before.
    static pravix::String* GetPreviousKey();
    static int32_t GetPreviousReward();
    // Plus the stage's reward while the stage has no run yet.
    int32_t GetPreviousBalance();
    static int32_t GetPreviousCounterGain();
    static int32_t GetItemCost();
    static int32_t GetExtraCost();
    // Over every key of the current stage.
    static int32_t SumStageTotalCost();
    static int32_t SumStageCounterGain();
    static int32_t SumStageReward();
    // What the roster costs after a run: its members' actors' costs.
    static int32_t GetRosterCost();
    // The counter gain and reward of a score, raised by the bonus sum; the integer forms halve to even.
    static float CounterGainFor(float score);
    static int32_t GetCounterGain(float score);
    static float RewardFor(float score);
    static int32_t GetReward(float score);

    // Add the amount at the current key (an absent entry starts at 0); a negative amount takes a gain back.
    static void AddCounterGain(int32_t amount);
    static void AddItemCost(int32_t amount);
    static void AddExtraCost(int32_t amount);
    static void AddRosterCost(int32_t amount);

    // The current stage's state from the counter: 2 at or above its upper threshold, 0 below its lower
    // one (stage 0 is always 1).
    void ComputeStageState();
    int32_t GetStageState() { return (*stageState)[CurrentStage()]; }
    // Settles the run in progress: reward and counter, the costs, its history, then clears it.
    void FinishRun();
    // Pays the stage's reward by its state (half of it in state 0, the counter lifted to the lower
    // threshold) and moves on to the next stage; past the last stage nothing is paid nor advanced.
    void FinishStage();
    // Starts a run of the amount and loads the battle.
    static void StartRun(int32_t amount, bool rewarded, bool mode);
    // Settles the battle result the profile holds pending, once: a won battle pays the reward its results
    // screen showed and gains the counter of its score, a lost one takes the stage's penalty; the result is
    // then no longer pending. False when nothing was pending.
    static bool ApplyStageResult();
    void RebuildOffers();

    // The start dialog: 0 asks for a budget (after the run-limit question once the stage's runs are
    // used up), 1 starts an unrewarded run of half the lower threshold, another answer drops it.
    PRAVIX_MESSAGE(void, OnStartDialog, int32_t choice);
    // The run-limit question's answer: 0 plays on unrewarded, another drops the start.
    PRAVIX_MESSAGE(void, OnLimitAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnBudgetStep, int32_t choice);
    // The budget dialog's answers, for runs in mode and runs without.
    PRAVIX_MESSAGE(void, OnModeBudgetAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnBudgetAnswer, int32_t option);

    PRAVIX_FIELD(offers, pravix::kFieldPublic, pravix::Ref<EntryList>);
    PRAVIX_FIELD(shownPerStage, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(lowerThreshold, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(upperThreshold, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(stageReward, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(lowRatio, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(highRatio, pravix::kFieldPublic, float) = 0.7f;
    PRAVIX_FIELD(stageState, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(pending, pravix::kFieldPublic, bool) = false;

    // The last stage was played: read by the shop, the member screens and the battle.
    static inline bool FinalStageSwitch = false;

    // Set while the run follows one member: the member screens and walkers show roster member 1.
    static inline bool singleMemberMode = false;

private:
    static int32_t CurrentStage();
    static int32_t ValueAt(pravix::String* mapKey, pravix::String* entryKey);
    static void SetValue(pravix::String* mapKey, pravix::String* entryKey, int32_t value);
    static void AddAt(pravix::String* mapKey, int32_t amount);
    static int32_t SumStage(pravix::String* mapKey);
    void StartBudgetRun(int32_t option, bool mode);
    void ReportEntryAchievements();

    static inline pravix::Ref<FlowController> s_Current;
};
} // namespace Game
