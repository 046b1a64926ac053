#include "managed/game/actions/DragTargetAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DragTargetAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;
} // namespace

pravix::Routine DragTargetAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::WindUp(this, OwnAnimation(), OwnSound(), 0.49f, 0, kHookFrame);
    pravix::Ref<GridUnit> pulled = target->GetComponent<GridUnit>();
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(PullEffect(), ActionResolver::GetUnitDepth(pulled) - 1, at, false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.02f, 0, 0, true);
    co_yield ActionSteps::WaitForFrame(this, kPullFrame);
    co_yield StartCoroutine(MakePullRoutine(pulled).Get());
    GameStateHub::Instance()->eventFlag = true;
}
} // namespace Game
