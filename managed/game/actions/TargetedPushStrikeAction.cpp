#include "managed/game/actions/TargetedPushStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(TargetedPushStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine TargetedPushStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 136);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0.24f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 12);
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
