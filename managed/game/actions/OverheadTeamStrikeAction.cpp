#include "managed/game/actions/OverheadTeamStrikeAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(OverheadTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine OverheadTeamStrikeAction::MakeSwingRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 0.66f);
    co_yield WaitFrame(this, unit, StrikeFrame("04"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(0, 32);
    moved->RotateLocal(Vector3(0, 0, 90));
    co_yield WaitFrame(this, unit, StrikeFrame("07"));
    co_yield Steps::WaitSeconds(0.05f);
    item.Place(6 * sx, -14);
    moved->RotateLocal(Vector3(0, 0, -90 * sx));
    co_yield StartCoroutine(unit->view->MakeAnimationRoutine().Get());
    Object::DestroyImmediate(item.sprite);
}
} // namespace Game
