#include "managed/game/actions/SummonMoveActions.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(ScatterSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(PairSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(WidePairSummonAction, Game::PairSummonAction) {}
GAME_CLASS(RepositionAction, Game::ActionScriptBase) {}
GAME_CLASS(RallyFormationAction, Game::ActionScriptBase) {}
GAME_CLASS(PullTargetAction, Game::ActionScriptBase) {}
GAME_CLASS(AfflictingPullAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The hook on the target, behind it and moving with it.
void Hook(ActionResolver* targetArgument)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 position = at->GetPosition();
    Steps::Note([&] { return "hook on " + Steps::NameOf(target); });
    EffectSpawner::Instance()->SpawnSpriteEffect(PullTargetAction::HookEffect(), target->GetUnitDepth() - 1, at, false,
                                                 Steps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.02f, 0, 0, true);
}
} // namespace

pravix::Routine ScatterSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    for (int32_t n = 0; n < kSummons; n++)
    {
        Steps::Animation(this, StrikeNames::SpellAnimation(), true);
        Steps::Sound(CastSound(), 0.6f, 1.0f, 0);
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine PairSummonAction::SummonBeside(int32_t xLow, int32_t xHigh)
{
    AimAtFreeCell();
    Steps::Animation(this, StrikeNames::SpellAnimation(), true);
    Steps::Sound(CastSound(), 0.5f, 1.0f, 0.18f);
    co_yield Steps::WaitForEnd(this);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(xLow, xHigh, -1, 2)).Get());
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine PairSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonBeside(-1, 1);
}

pravix::Routine WidePairSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonBeside(-2, 3);
}

pravix::Routine RepositionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    unit->moved = false;
    unit->done = false;
    unit->ShowMoveCells();
    const std::optional<Vector2> cell =
        GridBoard::Instance()->NearestReachableCell(nullptr, targetCell, Vector2(unit->cellX, unit->cellY));
    if (cell)
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(cell->x, cell->y).Get());
    else
        SupportSteps::NoCellFor(this);
    unit->moved = true;
    unit->done = true;
    unit->ClearMoveCells();
}

pravix::Routine RallyFormationAction::MakePerformRoutine(StrikeRecord* strikeArgument)
{
    pravix::Ref<StrikeRecord> strike = strikeArgument;
    charge = 0;
    targetCell = strike->cell;
    BattleRecord::ActionUsed(this, strike, false);
    // The marks go, but the rally walks onto the cells they marked, so the set is kept.
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<pravix::List<Vector2>> marked = pravix::NewObject<pravix::List<Vector2>>();
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
        marked->Add((*unit->targetCells)[i]);
    unit->ClearTargetCells();
    unit->targetCells = marked;
    StopCoroutine(NamedRoutine());
    co_yield StartCoroutine(MakeActionRoutine(strike).Get());
}

TessalyEngine::Coroutine* RallyFormationAction::StartNamedRoutine()
{
    return StartCoroutine(NamedRoutine());
}

pravix::Routine RallyFormationAction::MakeIdleRoutine()
{
    co_return;
}

pravix::Routine RallyFormationAction::MakeActionRoutine(StrikeRecord*)
{
    // Every unit of the battle, whatever its side (the hub's CopyUnits is the party only).
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> all = GameStateHub::Instance()->units;
    linkedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < all->Count(); i++)
        linkedUnits->Add((*all)[i]);
    co_yield StartCoroutine(MakeMoveUnitsToTargetsRoutine().Get());
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> rallied = linkedUnits;
    for (int32_t i = 0; i < rallied->Count(); i++)
        GridUnit::FaceTowardCell((*rallied)[i], targetCell.x, targetCell.y);
    for (int32_t i = 0; i < rallied->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*rallied)[i];
        StartCoroutine(pravix::Ref<SpriteView>(unit->view)->MakeEffectRoutine(RallyAnimation(), false, 10, true).Get());
    }
    co_yield Steps::WaitForNamedFrame(this, RallyFrame());
    for (int32_t i = 0; i < rallied->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*rallied)[i];
        const Vector3 model = unit->body->GetPosition();
        EffectSpawner::Instance()->SpawnSpriteEffect(RallyEffect(), unit->view->GetTopDepth() + 1,
                                                     unit->GetTransform()->GetParent(), false, 10, KitePivot::kCenter,
                                                     nullptr, model.x, model.y + 0.02f, 0, 0, true);
        TimedEffectQ* effect = unit->GetGameObject()->AddComponent<TimedEffectQ>();
        effect->turnsLeft = kEffectTurns;
        effect->factor = kEffectFactor;
    }
}

pravix::Routine PullTargetAction::MakeActionRoutine(StrikeRecord*)
{
    GridUnit::FaceTowardCell(pravix::Ref<GridUnit>(owner), targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, StrikeNames::SpellAnimation(), true);
    Steps::Sound(PullSound(), 0.6f, 1.0f, 0.59f);
    co_yield Steps::WaitForNamedFrame(this, HookThrownFrame());
    Hook(target);
    co_yield Steps::WaitForNamedFrame(this, HookCaughtFrame());
    co_yield StartCoroutine(MakePullRoutine(target->GetComponent<GridUnit>()).Get());
    GameStateHub::Instance()->eventFlag = true;
    co_yield Steps::WaitSeconds(1.0f);
}

pravix::Routine AfflictingPullAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    GridUnit::FaceTowardCell(unit, targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.76f);
    Steps::Sound(OwnSound(), 0.6f, 1.0f, 0.94f);
    co_yield Steps::WaitForFrame(this, 14);
    Hook(target);
    co_yield StartCoroutine(MakePullRoutine(target->GetComponent<GridUnit>()).Get());
    co_yield Steps::WaitForEnd(this);
    AttachTimedEffect<TimedEffectO>("TimedEffectO", true, target, unit->GetGroup(), 1);
    GameStateHub::Instance()->eventFlag = true;
}
} // namespace Game
