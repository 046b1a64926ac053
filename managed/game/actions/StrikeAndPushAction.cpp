#include "managed/game/actions/StrikeAndPushAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndPushAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StrikeAndPushAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 150);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0.4f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 6);
    Steps::PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
