#include "managed/game/actions/FormationSummonActions.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MoverActions.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(AmbushSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(CallPackAction, Game::ActionScriptBase) {}
GAME_CLASS(SummonPackAction, Game::ActionScriptBase) {}
GAME_CLASS(SummonBlinkAction, Game::ActionScriptBase) {}
GAME_CLASS(FarBlinkSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(FlankSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;

// The kinds the formations call, one per drawn side.
pravix::Array<int32_t>* FormationKinds()
{
    return pravix::Array<int32_t>::From({23, 39, 42, 45});
}

bool IsFreeCell(Vector2 point)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(point, cell) && cell->kind == GridCell::kFree;
}

// The free cell nearest the farthest of the unit's target cells (its own when none is farther), the first of
// equals.
Vector2 FarthestTargetCell(GridUnit* unit)
{
    Vector2 best(unit->cellX, unit->cellY);
    float bestDistance = 0;
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
    {
        const Vector2 marked = (*unit->targetCells)[i];
        const float d = GridBoard::DiagonalDistance(Vector2(unit->cellX, unit->cellY), marked);
        if (d > bestDistance)
        {
            best = marked;
            bestDistance = d;
        }
    }
    return GridBoard::Instance()->NearestFreeCell(best).value_or(best);
}

// The computer side's blink onto targetCell: gone while the camera pans there, spent on arrival. A target cell
// another unit holds (a full board) keeps the unit where it stands.
pravix::Routine ComputerBlink(ActionScriptBase* action, float leadVolume, bool farthest)
{
    pravix::Ref<GridUnit> unit = action->owner;
    Steps::Animation(action, StrikeNames::AttackAnimation(), false);
    Steps::Sound(SummonBlinkAction::LeadSound(), leadVolume, 1.0f, 0.11f);
    Steps::Sound(SummonBlinkAction::BlinkSound(), 0.7f, 1.0f, 0.43f);
    co_yield Steps::WaitForEnd(action);
    if (farthest)
        action->targetCell = FarthestTargetCell(unit);
    const bool own = action->targetCell.x == unit->cellX && action->targetCell.y == unit->cellY;
    if (!own && !IsFreeCell(action->targetCell))
        action->targetCell = Vector2(unit->cellX, unit->cellY);
    co_yield SupportSteps::MakeReappearRoutine(action, unit, action->targetCell);
    co_yield Steps::WaitSeconds(0.1f);
    Steps::Sound(SummonBlinkAction::ArrivalSound(), leadVolume, 1.0f, 0);
    Steps::Animation(action, SummonBlinkAction::ArrivalAnimation(), true);
    co_yield Steps::WaitForEnd(action);
    unit->acted = true;
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace

AmbushSummonAction::AmbushSummonAction()
{
    summonKinds = FormationKinds();
}

std::vector<Vector2> AmbushSummonAction::AmbushCells(Vector2 actor, Vector2 target)
{
    const Vector2 d = Vector2(actor.x - target.x, actor.y - target.y).GetNormalised();
    const float tx = std::trunc(target.x);
    const float ty = std::trunc(target.y);
    // along: the axis toward the acting unit; s: +1 or -1 toward it; the two side lines run from one cell behind
    // the target to two toward the acting unit, and the middle line holds the one cell behind.
    const bool vertical = d.x == 0 && std::fabs(d.y) == 1;
    const bool horizontal = d.y == 0 && std::fabs(d.x) == 1;
    std::vector<Vector2> cells;
    if (!vertical && !horizontal)
        return cells;
    const float s = vertical ? d.y : d.x;
    const float across = vertical ? tx : ty;
    const float along = vertical ? ty : tx;
    for (float side : {across - s, across, across + s})
    {
        if (side == across)
        {
            cells.push_back(vertical ? Vector2(side, along - s) : Vector2(along - s, side));
            continue;
        }
        for (float step : {-1.0f, 0.0f, 1.0f, 2.0f})
        {
            const float a = along + s * step;
            cells.push_back(vertical ? Vector2(side, a) : Vector2(a, side));
        }
    }
    return cells;
}

pravix::Routine AmbushSummonAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, ThreatRushAction::JumpAnimation(), true);
    Steps::Sound(AmbushSound(), 0.6f, 1.0f, 0.92f);
    Steps::SetCameraMode(0);
    pravix::Ref<GridUnit> unit = owner;
    for (const Vector2 cell : AmbushCells(Vector2(unit->cellX, unit->cellY), targetCell))
    {
        if (!IsFreeCell(cell))
            continue;
        StartCoroutine(
            MakeSummonRoutine((*summonKinds)[TessalyEngine::Random::Range(0, 4)], true, cell.x, cell.y).Get());
        co_yield Steps::WaitSeconds(0.2f);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine CallPackAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    AimAtFreeCell();
    for (int32_t n = 0; n < packSize; n++)
    {
        Steps::Animation(this, ThreatRushAction::JumpAnimation(), true);
        Steps::Sound(CallSound(), 0.6f, 1.0f, 0.1f);
        Steps::NumberedVoice(CallVoicePrefix(), 3, 0.5f, 1.0f, 0.61f);
        co_yield StartCoroutine(MakeSummonNearRoutine(packContentIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
        co_yield Steps::WaitForEnd(this);
    }
    co_yield Steps::WaitSeconds(0.4f);
}

FlankSummonAction::FlankSummonAction()
{
    scatterDirections = pravix::Array<Vector2>::From({Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1), Vector2(1, 0)});
    summonKinds = FormationKinds();
}

pravix::Routine FlankSummonAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, WindUpAnimation(), true);
    Steps::Sound(FlankSoundA(), 0.35f, 1.0f, 0.5f);
    co_yield Steps::WaitForEnd(this);
    for (int32_t n = 0; n < packSize; n++)
    {
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units = GameStateHub::Instance()->units;
        pravix::Ref<GridUnit> beside = (*units)[TessalyEngine::Random::Range(0, units->Count())];
        targetCell = Vector2(beside->cellX, beside->cellY);
        const int32_t k = TessalyEngine::Random::Range(0, 4);
        const Vector2 s = (*scatterDirections)[k];
        for (int32_t m = kReach; m >= 0; m--)
        {
            const Vector2 p(beside->cellX + s.x * static_cast<float>(m), beside->cellY + s.y * static_cast<float>(m));
            if (IsFreeCell(p))
            {
                targetCell = p;
                break;
            }
        }
        Steps::Sound(FlankSoundB(), 0.22f, 1.0f, 0.5f);
        co_yield StartCoroutine(MakeSummonNearRoutine((*summonKinds)[k], true, targetCell).Get());
    }
}
pravix::Routine SummonPackAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(PackSound(), 0.2f, 1.0f, 0.12f);
    Steps::Sound(SecondPackSound(), 0.6f, 1.0f, 0.78f);
    for (int32_t n = 0; n < packSize; n++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine(packContentIndex, false, RollScatterPoint(-8, 9, -1, 2)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine SummonBlinkAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    for (int32_t n = 0; n < 2; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(23, false, RollScatterPoint(-2, 3, -2, 3)).Get());
    GridUnit::FaceTowardCell(pravix::Ref<GridUnit>(owner), targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield StartCoroutine(ComputerBlink(this, 0.7f, false).Get());
}

pravix::Routine FarBlinkSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    GridUnit::FaceTowardCell(unit, targetCell.x, targetCell.y);
    AimAtFreeCell();
    for (int32_t n = 0; n < 2; n++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine(22, false, Vector2(unit->cellX, unit->cellY)).Get());
        co_yield Steps::WaitSeconds(0.5f);
    }
    co_yield Steps::SpokenReaction(this, SummonBlinkAction::kReactionId);
    co_yield StartCoroutine(ComputerBlink(this, 0.6f, true).Get());
}
} // namespace Game
