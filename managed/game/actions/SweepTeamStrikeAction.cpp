#include "managed/game/actions/SweepTeamStrikeAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SweepTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine SweepTeamStrikeAction::MakeSwingRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 1.28f);
    co_yield WaitFrame(unit, unit, StrikeFrame("03"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(-5 * sx, 31);
    moved->SetLocalScale(Vector3(-sx, 1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("05"));
    item.Place(-10 * sx, -18);
    moved->SetLocalScale(Vector3(-sx, -1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("07"));
    item.Place(0, -1);
    co_yield WaitFrame(this, unit, StrikeFrame("09"));
    item.Place(0, 1);
    co_yield WaitFrame(this, unit, StrikeFrame("11"));
    item.Place(36 * sx, -6);
    moved->SetLocalScale(Vector3(sx, -1, 0));
    Object::DestroyImmediate(item.sprite);
}
} // namespace Game
