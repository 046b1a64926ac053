#include "managed/game/actions/ShoveStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ShoveStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ShoveStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 145);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::NumberedVoice(GruntPrefix(), 4, 0.4f, 1.0f, 0.18f);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.54f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 14);
    Steps::PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
