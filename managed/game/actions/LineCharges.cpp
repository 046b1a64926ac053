#include "managed/game/actions/LineCharges.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ChargeThroughAction, Game::ActionScriptBase) {}
GAME_CLASS(DashThroughAction, Game::ActionScriptBase) {}
GAME_CLASS(ScatterSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(BurstStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(RampageAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;

GridCell* BoardCell(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(key, cell) ? cell.Get() : nullptr;
}

Vector2 CellOf(GridUnit* unit)
{
    return Vector2(unit->cellX, unit->cellY);
}

// The charge's walk to the stand point of the stop cell, as a coroutine of the action.
TessalyEngine::Coroutine* WalkTo(ActionScriptBase* action, Vector2 stop)
{
    Steps::Note([&] { return "walk to " + Steps::Number(stop.x) + "," + Steps::Number(stop.y); });
    const TessalyEngine::Vector3 at = BoardCell(stop)->GetStandPoint();
    return action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeWalkRoutine(0, at.x, at.y, at.z, 2.0f).Get());
}
} // namespace

Vector2 LineScan::IntegerKey(Vector2 point)
{
    return Vector2(static_cast<float>(TessalyEngine::Mathf::RoundToInteger(point.x)),
                   static_cast<float>(TessalyEngine::Mathf::RoundToInteger(point.y)));
}

LineScan LineScan::Run(int32_t group, Vector2 from, Vector2 to)
{
    const Vector2 direction = Vector2::Sub(to, from).GetNormalised();
    LineScan scan{from, pravix::NewObject<ResolverList>()};
    int32_t trailing = 0;
    Vector2 at = from;
    for (int32_t step = 0; Vector2::NotEqual(at, to); step++)
    {
        at = IntegerKey(Vector2::Add(from, Vector2::MulScalar(direction, static_cast<float>(step))));
        GridCell* cell = BoardCell(at);
        if (cell == nullptr || cell->kind == GridCell::kBlocked)
            break;
        if (cell->kind == GridCell::kOccupied)
        {
            ActionResolver* unit = cell->GetOccupantInfo();
            if (unit != nullptr && unit->group != group)
            {
                scan.struck->Add(unit);
                trailing++;
            }
        }
        else
        {
            scan.stop = at;
            trailing = 0;
        }
    }
    // Units beyond the last open cell are not reached.
    for (; trailing > 0; trailing--)
        scan.struck->RemoveAt(scan.struck->Count() - 1);
    return scan;
}

pravix::Routine ChargeThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 48);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0);
    Steps::Turn(this);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), true);
    Steps::LoopingSoundGuard run;
    run.source = Steps::LoopingSound(RunSound(), 0.35f, 0, false);
    const Vector2 direction = Vector2::Sub(targetCell, CellOf(unit)).GetNormalised();
    for (int32_t k = chargeRange - 1; k >= 0; k--)
    {
        const Vector2 landing =
            LineScan::IntegerKey(Vector2::Add(targetCell, Vector2::MulScalar(direction, static_cast<float>(k))));
        GridCell* cell = BoardCell(landing);
        if (cell != nullptr && cell->kind == GridCell::kFree)
        {
            targetCell = landing;
            break;
        }
    }
    const LineScan scan = LineScan::Run(unit->GetGroup(), CellOf(unit), targetCell);
    co_yield WalkTo(this, scan.stop);
    for (int32_t i = 0; i < scan.struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = (*scan.struck)[i];
        Steps::NumberedVoice(StrikeNames::SlashSoundPrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    run.Stop();
    Steps::Animation(this, LandingAnimation(), true);
    Steps::Sound(LandingSound(), 0.4f, 1.0f, 0);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine DashThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 141);
    Steps::LoopingAnimation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.14f);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), false);
    const LineScan scan = LineScan::Run(unit->GetGroup(), CellOf(unit), targetCell);
    co_yield WalkTo(this, scan.stop);
    for (int32_t i = 0; i < scan.struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = (*scan.struck)[i];
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::ScaledRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    Steps::Animation(this, StrikeNames::FinishAnimation(), true);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine ScatterSweepAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 49);
    Steps::Animation(this, StrikeNames::SpellAnimation(), true);
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    Steps::Sound(SweepSound(), 0.7f, 1.0f, 0.25f);
    Steps::Sound(SweepSound(), 0.7f, 1.0f, 0.32f);
    pravix::Ref<pravix::List<Vector2>> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        // The sweep's target moves from cell to cell; the use's close reads the last one.
        strike->target = Steps::OccupantAt((*keys)[i]);
        TakeStrike(strike);
        Steps::HurtEffectAt(strike->target);
        Steps::Strike(this, strike->target, Steps::DamageRoll(this, damageFactor), owner);
        Steps::Knockback(this, strike->target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BurstStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.1f);
    co_yield Steps::WaitForFrame(this, 12);
    pravix::Ref<ResolverList> targets =
        GameStateHub::Instance()->FindUnitsInSquare(kBurstGroup, 1, targetCell.x, targetCell.y);
    targets->Insert(0, Steps::LookUpTarget(this));
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*targets)[i];
        Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
        co_yield Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine RampageAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 103);
    unit->ShowMoveCells();
    if (unit->moveCells->Count() > 0)
    {
        const Vector2 to = (*unit->moveCells)[TessalyEngine::Random::Range(0, unit->moveCells->Count())];
        Steps::Note([&] { return "move to " + Steps::Number(to.x) + "," + Steps::Number(to.y); });
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(to.x, to.y).Get());
    }
    unit->moved = true;
    unit->ClearMoveCells();
    co_yield Steps::PanToCell(this, 1, CellOf(unit));
    co_yield Steps::PulseZoom(this, 0.25f);
    Steps::LoopingAnimation(this, StrikeNames::ActionAnimation(), false);
    Steps::LoopingSoundGuard roar;
    roar.source = Steps::LoopingSound(RoarSound(), 0.6f, 0, true);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::PulseZoom(this, 0.22f);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::PulseZoom(this, 0.2f);
    co_yield Steps::WaitSeconds(1.0f);
    Steps::PulseZoom(this, 0.3f);
    pravix::Ref<pravix::List<Vector2>> keys = unit->targetCells;
    if (keys->Count() > 0)
        co_yield Steps::PanToCell(this, 1, (*keys)[0]);
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        co_yield Steps::PanToCell(this, 0, (*keys)[i]);
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::Sound(ImpactSound(), 0.6f, 1.0f, 0);
        Steps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Strike(this, target, hitAmount, owner);
        co_yield Steps::WaitSeconds(0.05f);
    }
    co_yield Steps::WaitSeconds(0.2f);
    roar.Stop();
    Steps::Animation(this, StrikeNames::FinishAnimation(), true);
}
} // namespace Game
