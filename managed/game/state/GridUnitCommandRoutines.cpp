#include <optional>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
pravix::Routine GridUnit::MakeValueRoutine(int32_t index)
{
    selectedAction = index;
    pravix::Ref<ActionScriptBase> action = GetSelectedAction();
    action->OnSelected();
    ClearTargetMarkers();
    ClearTargetCells();
    action->ShowTargets(index != 0, false);
    MessageFeed* feed = MessageFeed::Instance();
    const bool asksForCell = !((action->autoTarget == 1 && action->targetMode != kStripTargetMode) ||
                               action->targetMode == ActionScriptBase::kOwnCell);
    if (GetGroup() != 0 || asksForCell)
    {
        if (feed != nullptr)
            feed->RefreshActionMenu(index, feed->actionBarShown);
        co_return;
    }
    const TessalyEngine::Vector2 cell =
        targetCells->Count() > 0 ? (*targetCells)[0] : TessalyEngine::Vector2(cellX, cellY);
    co_yield StartCoroutine(MakeCellCommandRoutine(cell).Get());
}

pravix::Routine GridUnit::MakeTurnStartRoutine()
{
    turnStarted = true;
    const bool party = GetGroup() == 0;
    if (party)
        GameStateHub::Instance()->KeepWaits();
    const int32_t snapshot = pendingReactions;
    pravix::NewObject<GameEvtUnitFlagSet>(this);
    // A reaction that never lowers the count would hold the unit for good.
    // Waiting through the nested routine costs a frame: a turn with nothing pending starts in this one.
    if (pendingReactions > snapshot)
        co_yield ActionResolver::MakeReactionWaitRoutine(this, snapshot, "a turn start", kReactionWaitFrames);
    if (GetGroup() == 0)
    {
        if (CameraController* camera = CameraController::Instance())
            co_yield StartCoroutine(camera->MakeFocusActiveUnitRoutine(1).Get());
        if (view->altLook)
            StartCoroutine(view->MakeEffectRoutine(TurnStartAnimation(), false, 10, false).Get());
        EffectSpawner::Instance()->SpawnAtTarget(TurnStartEffect(), EffectAnchor::kUnderUnits, this, false, 10,
                                                 KitePivot::kCenter, nullptr, 0);
        co_yield StartCoroutine(MakeValueRoutine(0).Get());
    }
    StartCoroutine(MakeFinishRoutine(true).Get());
    if (party && GameStateHub::Instance()->TakeKeptWait())
        StartCoroutine(MakeWaitCommandRoutine().Get());
}

pravix::Routine GridUnit::MakeFinishRoutine(bool control)
{
    StopCoroutine(CursorRoutineName());
    DestroyCursor();
    commandable = control;
    busy = !control;
    if ((done || (acted && moved)) && turnStarted && !countered)
    {
        StartCoroutine(MakeEndTurnRoutine().Get());
    }
    else if (control)
    {
        if (!(moved && done))
        {
            ClearMoveCells();
            ShowMoveCells();
        }
        const int32_t group = GetGroup();
        if (!acted && group == 0)
        {
            ClearTargetCells();
            // A member with nothing equipped has no action to show the targets of; its turn still goes on.
            if (selectedAction < actions->Count())
                GetSelectedAction()->ShowTargets(selectedAction != 0, false);
        }
        if (group == 1)
        {
            UnitAI* ai = GetGameObject()->GetComponent<UnitAI>();
            if (ai != nullptr && !ai->IsTurnRunning())
                co_yield StartCoroutine(ai->MakeTurnRoutine().Get());
        }
        else
        {
            GameAudio::Instance()->Play(ControlSound(), false, false, false, kControlSoundVolume, 1.0f, 0);
            StartCoroutine(CursorRoutineName());
        }
    }
    ShowCommandMenu(control && !acted);
}

pravix::Routine GridUnit::MakeEndTurnRoutine()
{
    ClearTargetCells();
    ClearMoveCells();
    if (GetGroup() == 1)
    {
        UnitAI* ai = GetGameObject()->GetComponent<UnitAI>();
        if (ai != nullptr)
            ai->targetCell.reset();
    }
    ShowCommandMenu(false);
    acted = true;
    moved = true;
    done = true;
    turnStarted = false;
    StartCoroutine(MakeFinishRoutine(false).Get());
    co_return;
}

pravix::Routine GridUnit::MakeWaitCommandRoutine()
{
    if (!commandable || busy)
        co_return;
    busy = true;
    commandable = false;
    if (GetGroup() == 0)
    {
        BattleRecord::Waited(this);
        pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
        int32_t spent = 0;
        for (int32_t i = 0; i < units->Count(); i++)
        {
            GridUnit* other = (*units)[i];
            if (other != this && TessalyEngine::Object::IsAlive(other) &&
                ((other->acted && other->done) || other->standby))
                spent++;
        }
        if (spent <= kQuietWaitCount && !standby)
        {
            const float pause = EventReactionTable::Trigger(kWaitReactionEvent, GetTransform());
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(pause);
        }
        co_yield StartCoroutine(MakeStateRoutine(true, true).Get());
    }
    co_yield StartCoroutine(MakeEndTurnRoutine().Get());
    busy = false;
}

pravix::Routine GridUnit::MakeStateRoutine(bool on, bool voice)
{
    if (standby == on)
        co_return;
    standby = on;
    if (!on)
    {
        DestroyStandbyMarkers();
        StartCoroutine(view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
        co_return;
    }
    StartCoroutine(StandbyMarkerRoutineName());
    if (GetGroup() == 0)
        StartCoroutine(
            view->MakeEffectRoutine(view->altLook ? StandbyAnimationB() : StandbyAnimation(), false, 10, false).Get());
    if (voice)
    {
        pravix::String* clip =
            pravix::String::Concat(StandbyVoicePrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 5)));
        GameAudio::Instance()->Play(clip, false, false, false, kStandbyVoiceVolume, 1.0f, 0);
    }
    pravix::NewObject<GameEvtUnitStateOn>(this);

    // Five standing party units all in standby strike together at a cell every one of them reaches.
    pravix::List<pravix::Ref<GridUnit>>* party = GameStateHub::Instance()->CopyUnits();
    auto* alive = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < party->Count(); i++)
    {
        if (IsAlive((*party)[i]))
            alive->Add((*party)[i]);
    }
    if (alive->Count() < kTeamAttackSize)
        co_return;
    for (int32_t i = 0; i < alive->Count(); i++)
    {
        if (!(*alive)[i]->standby)
            co_return;
    }
    for (int32_t i = 0; i < alive->Count(); i++)
    {
        ActionScriptBase* first = (*(*alive)[i]->actions)[0];
        first->MarkTargetsForMode(false, first->range);
    }
    std::optional<TessalyEngine::Vector2> common;
    for (int32_t c = 0; c < targetCells->Count() && !common.has_value(); c++)
    {
        const TessalyEngine::Vector2 candidate = (*targetCells)[c];
        bool shared = true;
        for (int32_t i = 0; i < alive->Count() && shared; i++)
            shared = (*alive)[i]->targetCells->Contains(candidate);
        if (shared)
            common = candidate;
    }
    // A found (0, 0) counts as none.
    if (!common.has_value() || (common->x == 0 && common->y == 0))
        co_return;
    if (!TessalyEngine::Object::IsAlive(GridBoard::Instance()->cells->Get(*common)->occupant))
        co_return;
    co_yield StartCoroutine((*actions)[0]->MakePerformRoutine(pravix::NewObject<StrikeRecord>(*common)).Get());
}

pravix::Routine GridUnit::StandbyMarkerRoutine()
{
    EffectSpawner* spawner = EffectSpawner::Instance();
    TessalyEngine::Transform* parent = body->GetParent();
    const TessalyEngine::Vector3 at = body->GetPosition();
    standbyMarkA = spawner->SpawnFrameSequence(StandbyMarkEffect(), kStandbyMarkFrames, view->sprite->GetDepth() + 1,
                                               parent, true, kStandbyMarkFramesPerSecond, KitePivot::kCenter,
                                               at.x + 0.003f, at.y + 0.052f, at.z, -1);
    pravix::Ref<GridCell> cell = GetCell();
    const TessalyEngine::Vector3 cellAt = cell->GetTransform()->GetPosition();
    standbyMarkB =
        spawner->SpawnSpriteEffect(StandbyCellMarker(), kMarkerDepth, cell->GetTransform()->GetParent(), false, 0,
                                   KitePivot::kCenter, nullptr, cellAt.x, cellAt.y, cellAt.z, -1, false);
    if (KiteWidget* widget = standbyMarkB->GetComponent<KiteWidget>())
        widget->SetColor(GridBoard::Instance()->markColorD);
    co_return;
}

void GridUnit::DestroyStandbyMarkers()
{
    if (TessalyEngine::Object::IsAlive(standbyMarkA))
        TessalyEngine::Object::DestroyImmediate(standbyMarkA);
    if (TessalyEngine::Object::IsAlive(standbyMarkB))
        TessalyEngine::Object::DestroyImmediate(standbyMarkB);
    standbyMarkA = nullptr;
    standbyMarkB = nullptr;
}

pravix::Routine GridUnit::MakeReleaseRoutine()
{
    co_yield StartCoroutine(MakeFinishRoutine(false).Get());
    ShowCommandMenu(false);
    ClearTargetCells();
    ClearMoveCells();
    StartCoroutine(view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
    DestroyCursor();
    StopCoroutine(CursorRoutineName());
}

pravix::Routine GridUnit::CursorRoutine()
{
    cursor = EffectSpawner::Instance()->SpawnAtTarget(CursorEffectName(), EffectAnchor::kUnderUnits, this, true,
                                                      kCursorFramesPerSecond, KitePivot::kCenter, nullptr, -1);
    co_return;
}

// A battle without a feed (a headless one) has no menu to switch.
void GridUnit::ShowCommandMenu(bool shown)
{
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->SetCommandMenu(shown);
}

void GridUnit::DestroyCursor()
{
    if (TessalyEngine::Object::IsAlive(cursor))
        TessalyEngine::Object::Destroy(cursor);
    cursor = nullptr;
}

pravix::Routine GridUnit::MakeCellCommandRoutine(TessalyEngine::Vector2 cell)
{
    if (!commandable)
        co_return;
    co_yield StartCoroutine(MakeFinishRoutine(false).Get());
    ClearTargetMarkers();
    ClearMoveMarkers();
    if (targetCells->Contains(cell))
    {
        pravix::Ref<ActionScriptBase> action = GetSelectedAction();
        if (selectedAction != 0)
            pravix::NewObject<GameEvtCellCommand>(this);
        if (!action->free)
        {
            acted = true;
            moved = true;
        }
        co_yield StartCoroutine(MakeApproachRoutine(pravix::NewObject<StrikeRecord>(cell)).Get());
        ApplyRechargeRule(action);
        if (action->free)
            co_yield StartCoroutine(MakeValueRoutine(0).Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCommandPause);
    }
    else if (moveCells->Contains(cell))
    {
        if (moved || GridBoard::Instance()->cells->Get(cell)->dashMarked)
            done = true;
        else
            moved = true;
        ClearTargetCells();
        co_yield StartCoroutine(MakeMoveCommandRoutine(cell.x, cell.y).Get());
        LogMoved();
    }
    else if (freeTarget)
    {
        co_yield StartCoroutine(GetSelectedAction()->MakePerformRoutine(pravix::NewObject<StrikeRecord>(cell)).Get());
        acted = true;
    }
    ClearMoveCells();
    ClearTargetCells();
    countered = false;
    countering = false;
    selectedAction = 0;
    co_yield StartCoroutine(MakeFinishRoutine(true).Get());
}

void GridUnit::LogMoved()
{
    auto* line = pravix::NewObject<pravix::StringBuilder>();
    line->Append(MovedLogPrefix())->Append(GetGameObject()->GetName())->Append(MovedText());
    line->Append(pravix::Int32::ToString(static_cast<int32_t>(cellX)))->Append(pravix::Literal<", ">());
    line->Append(pravix::Int32::ToString(static_cast<int32_t>(cellY)));
    TessalyEngine::Debug::WriteInfo(line->ToString());
}

void GridUnit::ApplyRechargeRule(ActionScriptBase* used)
{
    for (int32_t i = 0; i < actions->Count(); i++)
    {
        ActionScriptBase* candidate = (*actions)[i];
        if (!candidate->GetGameObject()->GetName()->Contains(RechargeActionText()))
            continue;
        if (TessalyEngine::Random::Range(0.0f, 1.0f) <= kRechargeChance)
        {
            pravix::String* text =
                LanguageSettings::Instance()->GetTextOr(RechargeTextKey(), TextTableNames::General(), pravix::Str(""));
            if (MessageFeed* feed = MessageFeed::Instance())
                feed->ShowText(text, false);
            used->charge = used->GetScaledValue();
        }
        return;
    }
}
} // namespace Game
