#include "managed/game/actions/IdleAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(IdleAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine IdleAction::MakeActionRoutine(StrikeRecord*)
{
    co_return;
}
} // namespace Game
