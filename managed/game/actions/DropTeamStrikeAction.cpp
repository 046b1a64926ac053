#include "managed/game/actions/DropTeamStrikeAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DropTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine DropTeamStrikeAction::MakeSwingRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    Steps::Sound(ClashSound(), 0.6f, 1.0f, 0.81f);
    Steps::Sound(ClashSound(), 0.6f, 1.0f, 1.16f);
    Steps::Sound(DropSound(), 0.6f, 1.0f, 1.41f);
    Steps::Sound(DropSecondSound(), 0.6f, 1.0f, 1.58f);
    co_yield WaitFrame(this, unit, StrikeFrame("04"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(0, 25);
    moved->SetLocalScale(Vector3(-sx, 1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("08"));
    item.sprite->SetActive(false);
    co_yield WaitFrame(this, unit, StrikeFrame("12"));
    item.sprite->SetActive(true);
    item.Place(3 * sx, -22);
    moved->SetLocalScale(Vector3(sx, -1, 0));
    Object::DestroyImmediate(item.sprite);
}
} // namespace Game
