#include "managed/game/actions/DoubleStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DoubleStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DoubleStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::FacingReaction(this, 146);
    co_yield Steps::WindUp(this, CastAnimation(), StrikeNames::ImpactSound(), 0.7f, 0.5f, 4);
    Steps::EffectAt(HitEffect(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
