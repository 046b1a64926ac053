#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleFlowTexts.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/UnitScript.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::WaitForSeconds;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

namespace
{
bool IsKind(int32_t mode, SubEntryKind kind)
{
    return mode == static_cast<int32_t>(kind);
}

// Each countdown's breakable target goes off; the markers are taken first, as a trigger may change the list.
void TriggerCountdownTargets(GameStateHub* hub)
{
    auto* markers = pravix::NewObject<pravix::List<pravix::Ref<CountdownMarker>>>();
    for (int32_t i = 0; i < hub->countdownMarkers->Count(); i++)
        markers->Add((*hub->countdownMarkers)[i]);
    for (int32_t i = 0; i < markers->Count(); i++)
    {
        CountdownMarker* marker = (*markers)[i];
        if (!Object::IsAlive(marker))
            continue;
        if (BreakableTarget* target = marker->GetComponent<BreakableTarget>())
            hub->StartCoroutine(target->MakeTriggerRoutine().Get());
    }
}

// The finale counts as the third event and reports the achievement of the part it ends.
void ReportFinale(ContentEntry* entry)
{
    AchievementReporter* reporter = AchievementReporter::Instance();
    reporter->CountThirdEvent();
    pravix::String* name = entry->GetGameObject()->GetName();
    if (name->Contains(BattleFlowTexts::FirstFinalePart()))
        reporter->ReportAchievement10();
    else if (name->Contains(BattleFlowTexts::SecondFinalePart()))
        reporter->ReportAchievement11();
    else if (name->Contains(BattleFlowTexts::ThirdFinalePart()))
        reporter->ReportAchievement12();
}
} // namespace

pravix::String* GameStateHub::NextStoryEntryName(pravix::String* next)
{
    if (pravix::Char::IsDigit((*next)[next->Length() - 1]))
        return next;
    return pravix::String::Concat(next, StageProgress::GetName(StageProgress::GetCurrentIndex()));
}

pravix::Routine GameStateHub::MakeStageRoutine()
{
    const int32_t mode = ContentDatabase::currentSubEntryKind;
    if (IsKind(mode, SubEntryKind::OpenField) || IsKind(mode, SubEntryKind::Finale))
    {
        co_yield StartCoroutine(RunStoryEnd().Get());
        co_return;
    }
    // Every check takes a frame, so a loop of checks always gives the battle its frames.
    if (!IsStageCleared())
    {
        co_yield nullptr;
        co_return;
    }
    co_yield StartCoroutine(RunStageEnd().Get());
}

pravix::Routine GameStateHub::RunStoryEnd()
{
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    if (MessageFeed* feed = MessageFeed::Instance())
        StartCoroutine(feed->MakeFadeInRoutine(kFadeSeconds, 0, 0, 0, 1).Get());
    if (Object::IsAlive(entry->scenePrefab))
        co_yield StartCoroutine(MakeOverlayRoutine(entry->scenePrefab).Get());
    pravix::String* stage = entry->stageId;
    if (*stage == *BattleFlowTexts::AchievementStageId())
        AchievementReporter::Instance()->ReportAchievement09();
    if (*stage == *BattleFlowTexts::RouteChoiceStageId())
    {
        pravix::String* route = StageProgress::GetName(BattleFlowTexts::kRouteSlot);
        if (*route == *BattleFlowTexts::FirstRouteName())
            entry->nextEntryName = BattleFlowTexts::FirstRouteEntry();
        else if (*route == *BattleFlowTexts::SecondRouteName())
            entry->nextEntryName = BattleFlowTexts::SecondRouteEntry();
        else
            entry->nextEntryName = BattleFlowTexts::ThirdRouteEntry();
    }
    else if (stage->Contains(BattleFlowTexts::ReturnStagePart()))
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        SceneLoader::LoadScene(BattleFlowTexts::ReturnScene());
        co_return;
    }
    if (pravix::String::IsNullOrEmpty(entry->nextEntryName))
    {
        SceneLoader::LoadScene(BattleFlowTexts::StoryEndScene());
        co_return;
    }
    ContentDatabase::SetCurrentEntry(ContentDatabase::LoadScriptedEntry(NextStoryEntryName(entry->nextEntryName)));
    SceneLoader::LoadScene(BattleFlowTexts::NextStoryScene());
}

void GameStateHub::ResetWaveCounts(int32_t round)
{
    battleValue = 0;
    battleTime = 0;
    roundNumber = round;
    actionCount = 0;
    counterA = 0;
    counterB = 0;
    defeatCount = 0;
    eventFlag = false;
    // A list not made yet starts the wave with no attempts when it is.
    if (Object::IsAlive(StageDropList::instance))
        StageDropList::instance->dropsMade = 0;
}

pravix::Routine GameStateHub::RunStageEnd()
{
    LogNumbered(StageText(), stageIndex + 1, StageClearedText());
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    pravix::Ref<TessalyEngine::GameObject> panel = PrepareStagePanel(true);
    if (panel.Get() != nullptr)
        panel->SetActive(true);
    if (feed.Get() != nullptr)
        feed->SetHudShown(false, true, kFadeSeconds);
    introRunning = true;
    ZoomIfCamera(false);
    if (panel.Get() != nullptr)
        co_yield StartCoroutine(WaitWhileShown(panel).Get());

    // The unit at index 0 never runs here: a stage cleared in its turn does not give it another.
    if (activeIndex >= 1 && activeIndex < units->Count())
    {
        pravix::Ref<GridUnit> unit = (*units)[activeIndex];
        if (Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf() && unit->GetInfo()->health >= 1)
            co_yield unit->StartCoroutine(unit->MakeEndTurnRoutine().Get());
    }
    TriggerCountdownTargets(this);
    auto* survivors = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < units->Count(); i++)
        survivors->Add((*units)[i]);
    pravix::Ref<UnitList> heldUnits = survivors;
    for (int32_t i = 0; i < heldUnits->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*heldUnits)[i];
        if (!Object::IsAlive(unit))
            continue;
        pravix::Ref<pravix::Array<pravix::Ref<UnitScript>>> scripts =
            unit->GetGameObject()->CollectComponentsInChildren<UnitScript>();
        for (int32_t s = 0; s < scripts->Length(); s++)
        {
            pravix::Ref<UnitScript> script = (*scripts)[s];
            if (Object::IsAlive(script))
                co_yield script->StartCoroutine(script->MakeRoutine().Get());
        }
        if (restoreOnStageEnd && Object::IsAlive(unit) && Object::IsAlive(unit->view) && unit->GetInfo()->health > 0)
            unit->view->StartCoroutine(
                unit->view->MakeEffectRoutine(RestoreEffectName(), false, SpriteView::kIdleFramesPerSecond, true)
                    .Get());
    }
    KeepStageEndBoard();
    ClearOpposingSide();
    co_yield pravix::NewObject<WaitForSeconds>(kStageEndPause);
    co_yield ScriptDirector::Instance()->StartQueue();

    introRunning = false;
    ZoomIfCamera(true);
    stageIndex++;
    ResetWaveCounts(0);
    ResetStageObjects();
    BeginStageGoals();
    for (int32_t i = 0; i < countdownMarkers->Count(); i++)
        if (Object::IsAlive((*countdownMarkers)[i]))
            (*countdownMarkers)[i]->Refresh();
    // The loop that waits on this check is stopped; the new stage's loop starts here.
    StopCoroutine(RoundLoopName());
    StartCoroutine(RoundLoopName());

    const int32_t mode = ContentDatabase::currentSubEntryKind;
    if (!IsKind(mode, SubEntryKind::Battle))
        LogNumbered(StageText(), stageIndex + 1, StageBeginsText());
    if (IsKind(mode, SubEntryKind::Battle))
    {
        StoreVictory();
        pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
        if (Object::IsAlive(entry->scenePrefab))
            co_yield StartCoroutine(MakeOverlayRoutine(entry->scenePrefab).Get());
        ContentDatabase::CompleteCurrentEntry();
        co_return;
    }
    if (IsKind(mode, SubEntryKind::Tutorial))
    {
        battleFinished = true;
        EndStage();
        pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
        if (Object::IsAlive(entry->scenePrefab))
            co_yield StartCoroutine(MakeOverlayRoutine(entry->scenePrefab).Get());
        pravix::Ref<TessalyEngine::GameObject> finale =
            pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(BattleFlowTexts::FinalePrefabPath()));
        if (finale.Get() != nullptr)
            co_yield StartCoroutine(MakeOverlayRoutine(finale).Get());
        ReportFinale(entry);
        SceneLoader::LoadScene(BattleFlowTexts::FinaleScene());
        co_return;
    }
    co_yield StartCoroutine(RunStageStart().Get());
}

pravix::Routine GameStateHub::RunStageStart()
{
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    pravix::Ref<TessalyEngine::GameObject> panel = PrepareStagePanel(false);
    if (panel.Get() != nullptr)
    {
        panel->SetActive(true);
        co_yield StartCoroutine(WaitWhileShown(panel).Get());
    }
    SaveBattle();
    if (Object::IsAlive(feed))
        feed->SetHudShown(true, true, kFadeSeconds);
}

void GameStateHub::ClearOpposingSide()
{
    UnitList* marked = GameContentLists::Instance()->markedUnits;
    pravix::Ref<UnitList> opponents = ListActiveSideOneUnits();
    for (int32_t i = 0; i < opponents->Count(); i++)
    {
        GridUnit* unit = (*opponents)[i];
        if (marked->Contains(unit))
            continue;
        if (Object::IsAlive(unit->view))
            unit->view->FadeOut(kStageFadeOutSeconds);
        pravix::String* effect =
            pravix::String::Concat(RemovalEffectPrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(0, 2)));
        EffectSpawner::Instance()->SpawnAtTarget(effect, EffectAnchor::kCentre, unit, false, 10, KitePivot::kBottom,
                                                 nullptr, 0);
        unit->SetCellOccupant(nullptr);
        unit->SetCellKind(GridCell::kFree);
        if (GridCell* cell = unit->GetCell())
            cell->SetHighlighted(false);
        LeaveBattle(unit);
        Object::Destroy(unit->GetGameObject());
    }
}

void GameStateHub::StoreVictory()
{
    CampaignStage* stage = StageProgress::Current();
    if (!Object::IsAlive(stage) || !stage->slotFlag)
        GameDataStore::Instance()->SetBool(BattleFlowTexts::VictoryKey(), false);
    battleFinished = true;
    TessalyEngine::Debug::WriteInfo(BattleWonText());
    EndStage();
    LogOutcome(true);
    ContentEntry* entry = ContentDatabase::currentEntry;
    PlayerProfile* profile = PlayerProfile::Instance();
    PlayerProfile::SetResultSuccess(true);
    PlayerProfile::SetResultTag(entry->GetGameObject()->GetName());
    profile->SetResultScore(carriedValue);
    profile->SetResultScoreMax(entry->rewardValue);
    PlayerProfile::SetResultPending(true);
    PlayerProfile::SetResultFlag1(entry->stageResultFlag);
    PlayerProfile::SetResultTime(TessalyEngine::Time::GetRealtimeSinceStartup() - startRealtime);
    PlayerProfile::SetResultFlag2(battleResultFlag);
}

void GameStateHub::StoreDefeat()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    PlayerProfile::SetResultSuccess(false);
    PlayerProfile::SetResultTag(Object::IsAlive(entry) ? entry->GetGameObject()->GetName() : pravix::String::Empty());
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetResultScore(0);
    profile->SetResultScoreMax(0);
    // Nothing was won for the menu to hand out.
    PlayerProfile::SetResultPending(false);
    PlayerProfile::SetResultTime(TessalyEngine::Time::GetRealtimeSinceStartup() - startRealtime);
}
} // namespace Game
