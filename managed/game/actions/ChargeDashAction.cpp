#include "managed/game/actions/ChargeDashAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MoverActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ChargeDashAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ChargeDashAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 153);
    co_yield StartCoroutine(MoverActionSteps::LeapToTarget(this).Get());
}
} // namespace Game
