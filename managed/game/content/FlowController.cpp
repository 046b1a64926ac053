#include "managed/game/content/FlowController.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/RunItemList.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"

GAME_CLASS(FlowController, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace
{
String* EntryKey(int32_t stage, int32_t entry)
{
    return JoinTexts(
        {pravix::Int32::ToString(stage), FlowController::EntryKeySeparator(), pravix::Int32::ToString(entry)});
}

// Keys of a stage start with its number and the separator, so stage 1 never counts stage 10's keys.
String* StagePrefix(int32_t stage)
{
    return String::Concat(pravix::Int32::ToString(stage), FlowController::EntryKeySeparator());
}

int32_t CountStageKeys(GameDataStore::IntMap* map, int32_t stage)
{
    String* prefix = StagePrefix(stage);
    int32_t count = 0;
    map->ForEach([&](const pravix::Ref<String>& key, int32_t) { count += key->StartsWith(prefix) ? 1 : 0; });
    return count;
}
} // namespace

FlowController::FlowController()
    : offers(pravix::NewObject<EntryList>()), shownPerStage(pravix::NewObject<IntList>()),
      lowerThreshold(pravix::NewObject<IntList>()), upperThreshold(pravix::NewObject<IntList>()),
      stageReward(pravix::NewObject<IntList>()), stageState(pravix::NewObject<IntList>())
{
    for (int32_t i = 0; i < kStageCount; i++)
        stageState->Add(0);
}

void FlowController::Awake()
{
    s_Current = this;
}

FlowController* FlowController::Current()
{
    return TessalyEngine::Object::IsAlive(s_Current) ? s_Current.Get() : nullptr;
}

void FlowController::Start()
{
    s_Current = this;
    TessalyEngine::Time::SetTimeScale(1.0f);
    GameDataStore* store = GameDataStore::Instance();
    PlayerProfile* profile = PlayerProfile::Instance();
    // Scenes without menus (and the tests of other screens) have no registry to show panels through.
    PanelRegistry* panels = PanelRegistry::Instance();
    const bool withPanels = TessalyEngine::Object::IsAlive(panels);
    const int32_t stage = CurrentStage();
    if (stage == 0)
    {
        profile->ClearRunRecord();
        store->SetBool(FirstStageKey(), false);
        ComputeStageState();
        if (withPanels)
            panels->Show(StagePanelName());
        GameAudio::Instance()->PlayMusicTrack(MusicTrack());
    }
    else if (PlayerProfile::IsRunInProgress())
    {
        if (PlayerProfile::IsRunRewarded() && withPanels)
            panels->Show(ResumePanelName());
    }
    else
    {
        String* seenKey = String::Concat(StagePanelSeenPrefix(), pravix::Int32::ToString(stage));
        if (!store->GetBoolOr(seenKey, false) && withPanels)
            panels->Show(StagePanelName());
        GameAudio::Instance()->PlayMusicTrack(MusicTrack());
    }
    if (stage > 0 && PlayerProfile::GetEntryCountStatic() > 0)
        store->SetBool(UnlockKeyA(), true);
    if (stage == 2)
        store->SetBool(UnlockKeyB(), true);
    RebuildOffers();
    ReportEntryAchievements();
}

void FlowController::ReportEntryAchievements()
{
    ContentDatabase::NameList* completed = ContentDatabase::CompletedEntries();
    for (int32_t i = 0; i < completed->Count(); i++)
    {
        String* name = (*completed)[i];
        if (!name->Contains(AchievementMarker()))
            continue;
        if (name->Contains(FirstAchievementWord()))
            AchievementReporter::Instance()->ReportAchievement13();
        if (name->Contains(SecondAchievementWord()))
            AchievementReporter::Instance()->ReportAchievement14();
    }
}

int32_t FlowController::CurrentStage()
{
    return StageProgress::GetCurrentIndex();
}

String* FlowController::GetCurrentKey()
{
    return EntryKey(CurrentStage(), PlayerProfile::GetEntryCountStatic());
}

String* FlowController::GetPreviousKey()
{
    const int32_t stage = CurrentStage();
    const int32_t entries = PlayerProfile::GetEntryCountStatic();
    if (entries > 0)
        return EntryKey(stage, entries - 1);
    // A run is booked under the entry count its start raised, 1 for the stage's first: the stage's last run
    // is the one numbered as many as it has runs.
    const int32_t previous = stage > 0 ? stage - 1 : 0;
    return EntryKey(previous, CountStageKeys(GameDataStore::Instance()->GetIntMap(BalanceMapKey()), previous));
}

int32_t FlowController::ValueAt(String* mapKey, String* entryKey)
{
    int32_t value = 0;
    GameDataStore::Instance()->GetIntMap(mapKey)->TryGetValue(entryKey, value);
    return value;
}

void FlowController::SetValue(String* mapKey, String* entryKey, int32_t value)
{
    GameDataStore* store = GameDataStore::Instance();
    GameDataStore::IntMap* map = store->GetIntMap(mapKey);
    map->Set(entryKey, value);
    store->SetIntMap(mapKey, map);
}

void FlowController::AddAt(String* mapKey, int32_t amount)
{
    String* key = GetCurrentKey();
    SetValue(mapKey, key, ValueAt(mapKey, key) + amount);
}

int32_t FlowController::SumStage(String* mapKey)
{
    String* prefix = StagePrefix(CurrentStage());
    int32_t sum = 0;
    GameDataStore::Instance()->GetIntMap(mapKey)->ForEach(
        [&](const pravix::Ref<String>& key, int32_t value)
        {
            if (key->StartsWith(prefix))
                sum += value;
        });
    return sum;
}

int32_t FlowController::GetPreviousReward()
{
    return ValueAt(RewardMapKey(), GetPreviousKey());
}

int32_t FlowController::GetPreviousBalance()
{
    const int32_t balance = ValueAt(BalanceMapKey(), GetPreviousKey());
    return PlayerProfile::GetEntryCountStatic() == 0 ? balance + (*stageReward)[CurrentStage()] : balance;
}

int32_t FlowController::GetPreviousCounterGain()
{
    return ValueAt(CounterGainMapKey(), GetPreviousKey());
}

int32_t FlowController::GetItemCost()
{
    return ValueAt(ItemCostMapKey(), GetCurrentKey());
}

int32_t FlowController::GetExtraCost()
{
    return ValueAt(ExtraCostMapKey(), GetCurrentKey());
}

int32_t FlowController::SumStageTotalCost()
{
    return SumStage(TotalCostMapKey());
}

int32_t FlowController::SumStageCounterGain()
{
    return SumStage(CounterGainMapKey());
}

int32_t FlowController::SumStageReward()
{
    return SumStage(RewardMapKey());
}

int32_t FlowController::GetRosterCost()
{
    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    int32_t cost = 0;
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        ActorDefinition* actor = (*roster)[i]->GetPrefabInfo();
        if (TessalyEngine::Object::IsAlive(actor))
            cost += actor->cost;
    }
    return cost;
}

float FlowController::CounterGainFor(float score)
{
    StatBlock* bonus = PlayerProfile::Instance()->GetBonusStats();
    return static_cast<float>(bonus->counterFlat) +
           score * (static_cast<float>(bonus->counterPercent) / 100.0f + 0.03f);
}

int32_t FlowController::GetCounterGain(float score)
{
    return TessalyEngine::Mathf::RoundToInteger(CounterGainFor(score));
}

float FlowController::RewardFor(float score)
{
    StatBlock* bonus = PlayerProfile::Instance()->GetBonusStats();
    return static_cast<float>(bonus->rewardFlat) + score * (static_cast<float>(bonus->rewardPercent) / 100.0f + 0.25f);
}

int32_t FlowController::GetReward(float score)
{
    return TessalyEngine::Mathf::RoundToInteger(RewardFor(score));
}

void FlowController::AddCounterGain(int32_t amount)
{
    AddAt(CounterGainMapKey(), amount);
}

void FlowController::AddItemCost(int32_t amount)
{
    AddAt(ItemCostMapKey(), amount);
}

void FlowController::AddExtraCost(int32_t amount)
{
    AddAt(ExtraCostMapKey(), amount);
}

void FlowController::AddRosterCost(int32_t amount)
{
    AddAt(RosterCostMapKey(), amount);
}

void FlowController::ComputeStageState()
{
    const int32_t stage = CurrentStage();
    const int32_t counter = PlayerProfile::Instance()->GetCounter();
    int32_t state = 1;
    if (stage > 0 && counter >= (*upperThreshold)[stage])
        state = 2;
    else if (stage != 0 && counter < (*lowerThreshold)[stage])
        state = 0;
    (*stageState)[stage] = state;
}

void FlowController::FinishRun()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    const int32_t stage = CurrentStage();
    const int32_t score = PlayerProfile::GetRunScore();
    const int32_t reward = GetReward(static_cast<float>(score));
    const int32_t gain = GetCounterGain(static_cast<float>(score));
    const bool rewarded = PlayerProfile::IsRunRewarded();
    if (rewarded)
    {
        profile->SetMaskedValue(profile->GetMaskedValue() + reward);
        profile->SetCounter(profile->GetCounter() + gain);
    }
    else
    {
        profile->SetCounter(profile->GetCounter() - (*profile->stagePenalties)[stage]);
    }

    const int32_t rosterCost = GetRosterCost();
    profile->SetMaskedValue(profile->GetMaskedValue() - rosterCost);
    AddRosterCost(rosterCost);
    if (LeaderProfile* leader = profile->GetChosenPrefab())
    {
        profile->SetMaskedValue(profile->GetMaskedValue() - leader->GetRunCost());
        leader->SettleMission();
    }
    pravix::List<pravix::Ref<UpgradeNode>>* upgrades = profile->upgradeNodes;
    for (int32_t i = 0; upgrades != nullptr && i < upgrades->Count(); i++)
    {
        if ((*upgrades)[i]->IsActive())
            profile->SetMaskedValue(profile->GetMaskedValue() - (*upgrades)[i]->runCost);
    }

    String* key = GetCurrentKey();
    SetValue(BalanceMapKey(), key, profile->GetMaskedValue());
    SetValue(RewardMapKey(), key, reward);
    SetValue(CounterGainMapKey(), key, ValueAt(CounterGainMapKey(), key) + gain);
    SetValue(ScoreMapKey(), key, score);
    SetValue(TotalCostMapKey(), key, GetRosterCost() + GetExtraCost() + GetItemCost());

    // A run without a target reports a ratio of 0 rather than an infinity.
    const int32_t target = PlayerProfile::GetRunTarget();
    const float ratio = target != 0 ? static_cast<float>(score) / static_cast<float>(target) : 0.0f;
    if (rewarded)
        AnalyticsEvents::SendRewardedRun(PlayerProfile::GetRunName(), stage, PlayerProfile::GetRunMode(),
                                         PlayerProfile::IsRunActive(), gain, reward, PlayerProfile::GetRunValue(),
                                         ratio);
    else
        AnalyticsEvents::SendRun(PlayerProfile::GetRunName(), stage, PlayerProfile::GetRunMode(),
                                 PlayerProfile::IsRunActive(), PlayerProfile::GetRunValue(), ratio);

    MailStore::Instance()->Refresh();
    profile->ClearRunRecord();
    if (stage > 0 && PlayerProfile::GetEntryCountStatic() > 0)
        GameDataStore::Instance()->SetBool(UnlockKeyA(), true);
    for (int32_t i = 0; upgrades != nullptr && i < upgrades->Count(); i++)
    {
        if ((*upgrades)[i]->IsOwned())
            AddItemCost((*upgrades)[i]->runCost);
    }
    RebuildOffers();
    FinalStageSwitch = stage == kFinalStage && StageProgress::GetName(kFinalStage)->Equals(FinalStageName()) &&
                       PlayerProfile::GetEntryCountStatic() > 0;
}

void FlowController::FinishStage()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    const int32_t stage = CurrentStage();
    if (stage <= kFinalStage)
    {
        const int32_t reward = (*stageReward)[stage + 1];
        if ((*stageState)[stage] == 0)
        {
            profile->SetMaskedValue(profile->GetMaskedValue() + reward / 2);
            if (profile->GetCounter() < (*lowerThreshold)[stage])
                profile->SetCounter((*lowerThreshold)[stage]);
        }
        else
        {
            profile->SetMaskedValue(profile->GetMaskedValue() + reward);
        }
        StageProgress::Advance();
    }
    if (CurrentStage() > 1)
    {
        GameDataStore* store = GameDataStore::Instance();
        store->SetBool(UnlockKeyB(), true);
        store->SetBool(UnlockKeyC(), true);
        store->SetBool(UnlockKeyA(), true);
    }
    MailStore::Instance()->Refresh();
    RebuildOffers();
}

void FlowController::StartRun(int32_t amount, bool rewarded, bool mode)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    ContentDatabase::NameList* completed = ContentDatabase::CompletedEntries();
    PlayerProfile::SetRunInProgress(true);
    PlayerProfile::SetRunName(JoinTexts({RunNamePrefix(), pravix::Int32::ToString(CurrentStage()), RunNameSeparator(),
                                         pravix::Int32::ToString(completed->Count())}));
    profile->SetRunScore(amount);
    profile->SetRunTarget(kRunTarget);
    PlayerProfile::SetRunRewarded(rewarded);
    PlayerProfile::SetRunMode(mode);
    PlayerProfile::SetRunActive(true);
    PlayerProfile::SetRunValue(kRunValue);

    completed->Add(
        JoinTexts({EntryNamePrefix(), pravix::Int32::ToString(completed->Count()), pravix::Int32::ToString(1)}));
    ContentDatabase::SaveCompletedEntries();

    auto* names = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    pravix::List<pravix::Ref<GameItem>>* items = RunItemList::Instance()->items;
    for (int32_t i = 0; i < items->Count(); i++)
        names->Add((*items)[i]->GetDisplayName());
    PlayerProfile::SetRunItemNames(names);

    GameDataStore::Instance()->Save(false);
    SceneLoader::LoadScene(BattleScene());
}

bool FlowController::ApplyStageResult()
{
    if (!PlayerProfile::IsResultPending())
        return false;
    PlayerProfile* profile = PlayerProfile::Instance();
    if (PlayerProfile::IsResultSuccess())
    {
        profile->SetMaskedValue(profile->GetMaskedValue() + PlayerProfile::GetResultScoreMax());
        profile->SetCounter(profile->GetCounter() +
                            GetCounterGain(static_cast<float>(PlayerProfile::GetResultScore())));
    }
    else
    {
        profile->SetCounter(profile->GetCounter() - (*profile->stagePenalties)[CurrentStage()]);
    }
    PlayerProfile::SetResultPending(false);
    return true;
}

void FlowController::RebuildOffers()
{
    // The preparer gives the candidates their goals, which the episode screen lists. The entry in play keeps the
    // goals it was played with: the result screens read which of them were met.
    offers = ContentDatabase::GetAvailableEntries();
    for (int32_t i = 0; i < offers->Count(); i++)
    {
        if ((*offers)[i].Get() != ContentDatabase::currentEntry.Get())
            SceneLoader::PrepareEntry((*offers)[i]);
    }
}

void FlowController::OnStartDialog(int32_t choice)
{
    const int32_t stage = CurrentStage();
    if (choice == 0)
    {
        if (PlayerProfile::GetEntryCountStatic() < PlayerProfile::GetEntryThreshold(-1))
            OnBudgetStep(1);
        else
            PopupDialog::Show(GetGameObject(), DialogTitle(), LimitText(),
                              TextArray({pravix::Literal<"Play">(), pravix::Literal<"Back">()}),
                              pravix::Literal<"OnLimitAnswer">());
    }
    else if (choice == 1)
    {
        StartRun((*lowerThreshold)[stage] / 2, false, false);
    }
    else
    {
        pending = false;
    }
}

void FlowController::OnLimitAnswer(int32_t option)
{
    // The question's first option plays on unrewarded; the other drops the start.
    OnStartDialog(option == 0 ? 1 : 2);
}

void FlowController::OnBudgetStep(int32_t choice)
{
    if (choice != 0 && choice != 1)
        return;
    auto* options = TextArray({pravix::Int32::ToString(kBudgets[0]), pravix::Int32::ToString(kBudgets[1]),
                               pravix::Int32::ToString(kBudgets[2])});
    if (choice == 0)
        PopupDialog::Show(GetGameObject(), DialogTitle(), BudgetText1(), options,
                          pravix::Literal<"OnModeBudgetAnswer">());
    else
        PopupDialog::Show(GetGameObject(), DialogTitle(), BudgetText2(), options, pravix::Literal<"OnBudgetAnswer">());
}

void FlowController::StartBudgetRun(int32_t option, bool mode)
{
    if (option < 0 || option > 2)
        return;
    StartRun(kBudgets[option], true, mode);
}

void FlowController::OnModeBudgetAnswer(int32_t option)
{
    StartBudgetRun(option, true);
}

void FlowController::OnBudgetAnswer(int32_t option)
{
    StartBudgetRun(option, false);
}
} // namespace Game
