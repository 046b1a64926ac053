#include "managed/game/actions/PowerStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(PowerStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PowerStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    co_yield Steps::FacingReaction(this, 152);
    co_yield Steps::WindUp(this, CastAnimation(), CastSound(), 0.7f, 0.2f, 16);
    Steps::EffectAt(StrikeNames::HeavyHitEffect(), struck, EffectAnchor::kJustAbove, KitePivot::kCenter);
    co_yield Steps::Strike(this, struck, Steps::ScaledRoll(this, power), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
