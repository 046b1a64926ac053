#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GameStateHubWaits.h"
#include "managed/game/state/GoalResultsPanel.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/RoundActor.h"
#include "managed/game/state/SpawnPoint.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::WaitForSeconds;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

namespace
{
bool Present(GridUnit* unit)
{
    return Object::IsAlive(unit) && unit->GetGameObject()->GetActiveInHierarchy();
}

void ClearRoundFlags(GridUnit* unit)
{
    unit->acted = false;
    unit->moved = false;
    unit->done = false;
}

void TickActions(GridUnit* unit)
{
    if (unit->actions.Get() == nullptr)
        return;
    for (int32_t i = 0; i < unit->actions->Count(); i++)
        (*unit->actions)[i]->TickCooldown();
}

// A side's round begins: each unit's round flags cleared and its actions ticked.
void StartSideRound(pravix::List<pravix::Ref<GridUnit>>* side)
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> held = side;
    for (int32_t i = 0; i < held->Count(); i++)
    {
        ClearRoundFlags((*held)[i]);
        TickActions((*held)[i]);
    }
}

// The round's end: every unit's round flags cleared and each countdown refreshed.
void EndRoundMarks(pravix::List<pravix::Ref<GridUnit>>* units,
                   pravix::List<pravix::Ref<CountdownMarker>>* countdownMarkers)
{
    for (int32_t i = 0; i < units->Count(); i++)
        if (Object::IsAlive((*units)[i]))
            ClearRoundFlags((*units)[i]);
    pravix::Ref<pravix::List<pravix::Ref<CountdownMarker>>> markers = countdownMarkers;
    for (int32_t i = 0; i < markers->Count(); i++)
        if (Object::IsAlive((*markers)[i]))
            (*markers)[i]->Refresh();
}

// The current layout's first spawn point of that name, or none.
SpawnPoint* LayoutSpawnPoint(pravix::String* name)
{
    GridBoard* board = GridBoard::Instance();
    BoardLayout* layout = Object::IsAlive(board) ? board->currentLayout.Get() : nullptr;
    for (int32_t p = 0; Object::IsAlive(layout) && p < layout->spawnPoints->Count(); p++)
    {
        SpawnPoint* point = (*layout->spawnPoints)[p];
        if (Object::IsAlive(point) && point->GetGameObject()->GetName()->Equals(name))
            return point;
    }
    return nullptr;
}

// Whether a unit stands on the point's board cell.
bool PointCellTaken(SpawnPoint* point)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    return board->cells.Get() != nullptr && board->cells->TryGetValue(point->gridPosition, cell) &&
           cell->kind == GridCell::kOccupied;
}
} // namespace

void GameStateHub::Start()
{
    // A hub that Instance made for an early caller has no battle scene around it to prepare.
    if (madeOnDemand)
        return;
    SetUpEntry();
    sceneObjectA = TessalyEngine::GameObject::Find(SceneObjectAName());
    sceneObjectB = TessalyEngine::GameObject::Find(SceneObjectBName());
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->Init();
    markerTransform = TessalyEngine::GameObject::Find(MarkerObjectName())->GetTransform();
    StartCoroutine(MakeBattleStartRoutine().Get());
}

void GameStateHub::LogNumbered(pravix::String* prefix, int32_t number, pravix::String* suffix)
{
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(pravix::String::Concat(prefix, pravix::Int32::ToString(number)), suffix));
}

pravix::Routine GameStateHub::MakeBattleStartRoutine()
{
    TessalyEngine::Debug::WriteInfo(BattleStartText());
    if (CameraController* camera = CameraController::Instance())
        camera->StartBoardIntro();
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    // A battle the application's quit left goes on from its record, its round and its units, without the
    // opening it has seen already.
    int32_t stage = 0;
    int32_t round = 0;
    pravix::Ref<GameDataStore::IntMap> reinforcements;
    pravix::Ref<GameDataStore::IntMap> goals;
    pravix::Ref<GameDataStore::IntMap> state;
    pravix::Ref<GameDataStore::IntMap> members;
    if (HasRoundStateRecord() && TakeBattleInProgress(stage, round, reinforcements, goals, state, members))
    {
        stageIndex++;
        co_yield StartCoroutine(MakeBattleResumeRoutine(stage, round, reinforcements, goals, state, members).Get());
        co_return;
    }
    if (Object::IsAlive(entry->introObject))
    {
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(IntroLogText(), entry->introObject->GetName()));
        co_yield StartCoroutine(MakeOverlayRoutine(entry->introObject).Get());
    }
    co_yield pravix::NewObject<WaitForSeconds>(kIntroPause);
    stageIndex++;
    LogNumbered(StageText(), stageIndex + 1, StageBeginsText());
    BeginStageGoals();
    co_yield ScriptDirector::Instance()->StartQueue();
    ResetStageObjects();
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
    co_yield StartCoroutine(MakeStageRoutine().Get());
    introRunning = false;
    ZoomIfCamera(true);
    co_yield ShowStagePanel();
    // An older record, taken once its party has come.
    if (TakeBattleInProgress(stage, round, reinforcements, goals, state, members))
    {
        co_yield StartCoroutine(MakeBattleResumeRoutine(stage, round, reinforcements, goals, state, members).Get());
        co_return;
    }
    SaveBattle();
    StartCoroutine(RoundLoopName());
}

void GameStateHub::BeginStageGoals()
{
    // Goal lists shorter than the stages begin no goals, as the stage progression does.
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (entry->goalLists.Get() == nullptr || stageIndex < 0 || stageIndex >= entry->goalLists->Count())
        return;
    pravix::List<pravix::Ref<ConditionRule>>* goals = (*entry->goalLists)[stageIndex];
    for (int32_t i = 0; i < goals->Count(); i++)
        (*goals)[i]->Begin();
}

void GameStateHub::ZoomIfCamera(bool in)
{
    if (CameraController::Instance() == nullptr)
        return;
    if (in)
        ZoomCameraIn();
    else
        ZoomCameraOut();
}

TessalyEngine::GameObject* GameStateHub::PrepareStagePanel(bool reveal)
{
    MessageFeed* feed = MessageFeed::Instance();
    if (feed == nullptr || !Object::IsAlive(feed->statusView))
        return nullptr;
    if (GoalResultsPanel* results = pravix::As<GoalResultsPanel>(feed->statusView.Get()))
        results->reveal = reveal;
    return feed->statusView->GetGameObject();
}

pravix::Routine GameStateHub::ShowStagePanel()
{
    TessalyEngine::GameObject* panel = PrepareStagePanel(false);
    if (panel == nullptr)
        co_return;
    panel->SetActive(true);
    co_yield StartCoroutine(WaitWhileShown(panel).Get());
}

pravix::Routine GameStateHub::WaitWhileShown(TessalyEngine::GameObject* panel, pravix::String* what)
{
    pravix::Ref<TessalyEngine::GameObject> held = panel;
    for (int32_t frames = 0; Object::IsAlive(held) && held->GetActiveSelf(); frames++)
    {
        if (frames >= kFlowWaitFrames)
        {
            ReportAbandonedWait(what, frames, this);
            co_return;
        }
        co_yield nullptr;
    }
}

pravix::Routine GameStateHub::MakeRoundLoop()
{
    if (resumePending)
    {
        resumePending = false;
        ResumeRecordedRound();
    }
    RecordRoundStart();
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
        {RoundText(), pravix::Int32::ToString(roundNumber), OfStageText(), pravix::Int32::ToString(stageIndex + 1),
         RoundStartsText(), pravix::Int32::ToString(TessalyEngine::Time::GetFrameCount())}));
    inputLocked = false;
    activeIndex = 0;
    co_yield StartCoroutine(MakeRoundOpeningRoutine().Get());
    co_yield StartCoroutine(MakeStageRoutine().Get());
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    LogNumbered(RoundText(), roundNumber, PartyPhaseText());
    LogNumbered(PhaseFrameText(), TessalyEngine::Time::GetFrameCount(), pravix::String::Empty());
    // From the banner on the player sees it is the party's turn.
    KeepWaits();
    if (feed.Get() != nullptr)
    {
        feed->SetHudShown(true, true, kFadeSeconds);
        co_yield feed->StartCoroutine(feed->MakePhaseBannerRoutine().Get());
    }
    StartSideRound(CopyUnits());
    co_yield StartCoroutine(MakePhaseRoutine(0).Get());
    co_yield pravix::NewObject<WaitForSeconds>(kPhasePause);
    if (Object::IsAlive(feed))
        co_yield feed->StartCoroutine(feed->MakeRoutine(kPhaseGaugeAmount).Get());

    for (int32_t index = SelectFirstEligible(); index < partySize; index = SelectFirstEligible())
    {
        pravix::Ref<GridUnit> unit = (*units)[index];
        co_yield StartCoroutine(MakeStageRoutine().Get());
        if (ListActiveSideOneUnits()->Count() == 0 &&
            ContentDatabase::currentSubEntryKind != static_cast<int32_t>(SubEntryKind::Skirmish))
        {
            unit->StartCoroutine(unit->MakeEndTurnRoutine().Get());
            continue;
        }
        if (Object::IsAlive(feed))
            feed->TintAndShowActionBar();
        unit->StartCoroutine(unit->MakeTurnStartRoutine().Get());
        co_yield WaitForTurn(unit).Get();
        co_yield pravix::NewObject<WaitForSeconds>(kTurnPause);
        if (battleFinished)
            co_return;
        co_yield StartCoroutine(MakeStageRoutine().Get());
    }

    ChargePartyActions();
    StartSideRound(ListActiveSideOneUnits());
    co_yield StartCoroutine(MakeStageRoutine().Get());
    inputLocked = true;
    LogNumbered(RoundText(), roundNumber, OpponentsPhaseText());
    LogNumbered(PhaseFrameText(), TessalyEngine::Time::GetFrameCount(), pravix::String::Empty());
    if (Object::IsAlive(feed))
    {
        feed->SetHudShown(false, true, kFadeSeconds);
        co_yield feed->StartCoroutine(feed->MakePhaseBannerRoutine().Get());
    }
    co_yield pravix::NewObject<WaitForSeconds>(kPhasePause);
    co_yield StartCoroutine(MakePhaseRoutine(1).Get());

    for (int32_t index = SelectFirstEligible(); index != kNoneEligible; index = SelectFirstEligible())
    {
        pravix::Ref<GridUnit> unit = (*units)[index];
        // A party unit back on its feet in this phase (revived by an effect's turn step) waits for its own
        // side's: its turn here would wait for input that the phase has locked.
        if (index < partySize)
        {
            unit->done = true;
            continue;
        }
        co_yield StartCoroutine(MakeStageRoutine().Get());
        co_yield unit->StartCoroutine(unit->MakeTurnStartRoutine().Get());
        co_yield WaitForTurn(unit).Get();
        if (battleFinished)
            co_return;
        co_yield StartCoroutine(MakeStageRoutine().Get());
    }

    EndRoundMarks(units, countdownMarkers);
    auto* actors = pravix::NewObject<pravix::List<pravix::Ref<RoundActor>>>();
    for (int32_t i = 0; i < roundActors->Count(); i++)
        actors->Add((*roundActors)[i]);
    pravix::Ref<pravix::List<pravix::Ref<RoundActor>>> heldActors = actors;
    for (int32_t i = 0; i < heldActors->Count(); i++)
    {
        pravix::Ref<RoundActor> actor = (*heldActors)[i];
        if (Object::IsAlive(actor) && actor->GetGameObject()->GetActiveSelf())
            co_yield actor->StartCoroutine(actor->RunRound().Get());
    }
    co_yield StartCoroutine(MakeCountdownCheckRoutine().Get());
    co_yield StartCoroutine(MakeStageRoutine().Get());
    LogUnits(pravix::String::Concat({AfterRoundText(), pravix::Int32::ToString(roundNumber), pravix::Literal<",">()}));
    roundNumber++;
    StartCoroutine(RoundLoopName());
}

bool GameStateHub::IsTurnRunning(GridUnit* unit)
{
    if (Present(unit) && unit->turnStarted)
        return true;
    GridUnit* active = GetActiveUnit();
    return active != nullptr && active != unit && Present(active) && active->turnStarted;
}

pravix::Routine GameStateHub::WaitForTurn(GridUnit* unit)
{
    // A unit destroyed or switched off in its turn never clears the flag itself. A party unit switched away
    // from hands the turn to the unit switched to, whose turn is waited for too.
    pravix::Ref<GridUnit> held = unit;
    for (int32_t frames = 0; IsTurnRunning(held); frames++)
    {
        if (frames >= kFlowWaitFrames)
        {
            ReportAbandonedWait(pravix::String::Concat(TurnWaitText(), held->GetGameObject()->GetName()), frames, held);
            break;
        }
        co_yield nullptr;
    }
    if (Object::IsAlive(held))
        held->turnStarted = false;
}

pravix::Routine GameStateHub::MakePhaseRoutine(int32_t phase)
{
    auto* snapshot = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < units->Count(); i++)
        snapshot->Add((*units)[i]);
    pravix::Ref<UnitList> held = snapshot;
    for (int32_t i = 0; i < held->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*held)[i];
        if (!Present(unit))
            continue;
        pravix::Ref<pravix::Array<pravix::Ref<UnitEffectBase>>> effects =
            unit->GetGameObject()->CollectComponents<UnitEffectBase>();
        for (int32_t e = 0; e < effects->Length(); e++)
        {
            pravix::Ref<UnitEffectBase> effect = (*effects)[e];
            if (Object::IsAlive(effect) && effect->tickPhase == phase)
                co_yield StartCoroutine(effect->RunTurn().Get());
            if (Object::IsAlive(effect) && !effect->leaveTurnFlags && Object::IsAlive(unit))
                unit->EndTurnFlags();
        }
    }
}

pravix::Routine GameStateHub::MakeRoundOpeningRoutine()
{
    if (ContentDatabase::currentSubEntryKind != static_cast<int32_t>(SubEntryKind::Rescue))
        co_return;
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    if (entry->spawnRules.Get() == nullptr || entry->spawnRules->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(NoSpawnRulesText(), entry->GetGameObject()->GetName()),
                                         this);
        co_return;
    }
    pravix::Ref<SpawnRule> rule = (*entry->spawnRules)[0];
    const int32_t round = roundNumber;
    const bool byInterval = rule->interval != 0 && (round - 1) % rule->interval == 0;
    if (rule->roundLimit <= round || !(byInterval || ListActiveSideOneUnits()->Count() == 0))
        co_return;
    if (rule->spawnPoints->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(NoSpawnPointsText(), entry->GetGameObject()->GetName()),
                                         this);
        co_return;
    }

    int32_t opposing = 0;
    pravix::Ref<pravix::Dictionary<int32_t, int32_t>> counts =
        pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Present(unit) || unit->GetGroup() != 1)
            continue;
        opposing++;
        int32_t counted = 0;
        counts->TryGetValue(unit->contentIndex, counted);
        counts->Set(unit->contentIndex, counted + 1);
    }
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> chosen =
        pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    while (ContentDatabase::currentSubEntryKind == static_cast<int32_t>(SubEntryKind::Rescue) &&
           opposing < rule->enemyCap)
    {
        // Only the types still below their cap can be picked; with none left this round spawns no more.
        auto* open = pravix::NewObject<pravix::List<int32_t>>();
        rule->typeCaps->ForEach(
            [&](int32_t type, int32_t cap)
            {
                int32_t counted = 0;
                counts->TryGetValue(type, counted);
                if (counted < cap)
                    open->Add(type);
            });
        if (open->Count() == 0)
            co_return;
        // Two reinforcements on one point would share its cell.
        pravix::List<pravix::Ref<pravix::String>>* points = OpenSpawnPoints(rule, chosen);
        if (points->Count() == 0)
        {
            TessalyEngine::Debug::WriteWarning(NoFreeSpawnPointText(), this);
            co_return;
        }
        const int32_t type = (*open)[TessalyEngine::Random::Range(0, open->Count())];
        pravix::String* point = (*points)[TessalyEngine::Random::Range(0, points->Count())];
        chosen->Add(point);
        auto* indices = pravix::NewObject<pravix::List<int32_t>>();
        indices->Add(type);
        pravix::String* typeText = pravix::String::Concat(ReinforcementText(), pravix::Int32::ToString(type));
        TessalyEngine::Debug::WriteInfo(
            pravix::String::Concat(pravix::String::Concat(typeText, ReinforcementPointText()), point));
        TessalyEngine::Coroutine* spawn = StartCoroutine(MakeGroupSpawnRoutine(point, 0, indices).Get());
        if (opposing + 1 < rule->enemyCap)
            co_yield pravix::NewObject<WaitForSeconds>(TessalyEngine::Random::Range(kSpawnPauseMin, kSpawnPauseMax));
        else
            co_yield spawn;
        int32_t counted = 0;
        counts->TryGetValue(type, counted);
        counts->Set(type, counted + 1);
        opposing++;
    }
}

pravix::List<pravix::Ref<pravix::String>>*
GameStateHub::OpenSpawnPoints(SpawnRule* rule, pravix::List<pravix::Ref<pravix::String>>* chosen)
{
    auto* open = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    for (int32_t i = 0; i < rule->spawnPoints->Count(); i++)
    {
        pravix::String* name = (*rule->spawnPoints)[i];
        SpawnPoint* point = LayoutSpawnPoint(name);
        bool taken = false;
        for (int32_t c = 0; point != nullptr && c < chosen->Count() && !taken; c++)
            taken = (*chosen)[c]->Equals(name);
        if (point == nullptr || (!taken && !PointCellTaken(point)))
            open->Add(name);
    }
    return open;
}

bool GameStateHub::SpawnPointTaken(pravix::String* name)
{
    SpawnPoint* point = LayoutSpawnPoint(name);
    return point != nullptr && PointCellTaken(point);
}

pravix::Routine GameStateHub::MakeCountdownCheckRoutine()
{
    // A fired marker leaves the list; the one moving into its place is looked at next.
    int32_t i = 0;
    while (i < countdownMarkers->Count())
    {
        pravix::Ref<CountdownMarker> marker = (*countdownMarkers)[i];
        if (!Object::IsAlive(marker) || marker->GetRemaining() > 0)
        {
            i++;
            continue;
        }
        BreakableTarget* target = marker->GetComponent<BreakableTarget>();
        if (target == nullptr)
        {
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(NoBreakableText(), marker->GetGameObject()->GetName()), marker);
            i++;
            continue;
        }
        co_yield StartCoroutine(target->MakeTriggerRoutine().Get());
        if (i < countdownMarkers->Count() && (*countdownMarkers)[i].Get() == marker.Get())
            i++;
    }
}

void GameStateHub::ChargePartyActions()
{
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit))
            continue;
        StartCoroutine(unit->MakeStateRoutine(false, true).Get());
        if (unit->memberId != GridUnit::kMemberlessId && Object::IsAlive(unit->member))
            unit->AdvanceActionCounters(unit->member->GetScaledStat());
    }
}

pravix::Routine GameStateHub::MakeOverlayRoutine(TessalyEngine::GameObject* prefab, bool whileLost)
{
    pravix::Ref<TessalyEngine::GameObject> original = prefab;
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    if (feed.Get() != nullptr)
        StartCoroutine(feed->MakeFadeInRoutine(kFadeSeconds, 0, 0, 0, 1).Get());
    const TessalyEngine::Vector3 at(kOverlayOffset, kOverlayOffset, kOverlayOffset);
    pravix::Ref<Object> copy = Object::Instantiate(original, at, TessalyEngine::Quaternion::IdentityRotation());
    for (int32_t frames = 0; Object::IsAlive(copy) && (!whileLost || battleOver); frames++)
    {
        if (frames >= kFlowWaitFrames)
        {
            ReportAbandonedWait(pravix::String::Concat(OverlayWaitText(), original->GetName()), frames, this);
            break;
        }
        co_yield nullptr;
    }
    // An overlay that outlived its bound, or the loss it told, goes, so it does not stand over the battle.
    if (Object::IsAlive(copy))
        Object::Destroy(copy);
    if (Object::IsAlive(feed))
        StartCoroutine(feed->MakeFlashRoutine(kFadeSeconds, 0, 0, 0, 1).Get());
}

pravix::Routine GameStateHub::MakeUndoMoveRoutine()
{
    pravix::Ref<GridUnit> unit = GetActiveUnit();
    // turnStarted stays set for the whole turn, so refusing on it would refuse every undo; what must not be
    // undone is a unit without control (its turn start, or a command under way) or one that has not moved.
    if (!unit->commandable || !unit->moved)
        co_return;
    // A party unit switched to after the move may have taken the cell since: the move then stays.
    pravix::Ref<GridCell> from;
    GridBoard* board = GridBoard::Instance();
    if (Object::IsAlive(board) && board->cells != nullptr &&
        board->cells->TryGetValue(TessalyEngine::Vector2(unit->lastCellX, unit->lastCellY), from) &&
        Object::IsAlive(from->GetOccupantUnit()) && from->GetOccupantUnit() != unit.Get())
        co_return;
    co_yield unit->StartCoroutine(unit->MakeFinishRoutine(false).Get());
    unit->ClearMoveCells();
    unit->PlaceOnCell(unit->lastCellX, unit->lastCellY);
    if (CameraController* camera = CameraController::Instance())
        co_yield camera->StartCoroutine(camera->MakeFocusActiveUnitRoutine(0).Get());
    unit->moved = false;
    co_yield unit->StartCoroutine(unit->MakeFinishRoutine(true).Get());
}

pravix::Routine GameStateHub::MakeWaitFrameRoutine()
{
    co_yield nullptr;
}
} // namespace Game
