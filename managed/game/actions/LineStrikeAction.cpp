#include "managed/game/actions/LineStrikeAction.h"

#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(LineStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LineStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(LineCastSound(), 0.6f, 1.0f, 0.11f);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    Steps::LookUpTarget(this);
    co_yield StartCoroutine(
        BossLineAreaActionSteps::BossLineRoutine(this, power, BossLineAreaActionSteps::kLineWithoutAffliction).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
