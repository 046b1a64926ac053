#include "managed/game/actions/AmbushSummonAction.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/FormationSummonActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/ThreatRushAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(AmbushSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

AmbushSummonAction::AmbushSummonAction()
{
    summonKinds = FormationSummonActionSteps::FormationKinds();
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
        if (!FormationSummonActionSteps::IsFreeCell(cell))
            continue;
        StartCoroutine(
            MakeSummonRoutine((*summonKinds)[TessalyEngine::Random::Range(0, 4)], true, cell.x, cell.y).Get());
        co_yield Steps::WaitSeconds(0.2f);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
