#include "managed/game/actions/FirmStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FirmStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FirmStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::FacingReaction(this, 140);
    co_yield Steps::WindUp(this, CastAnimation(), CastSound(), 0.7f, 0.2f, 8);
    BurdenStrikeSteps::HeavyHitEffect(target);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
