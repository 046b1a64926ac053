#include "managed/game/actions/CrushingStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CrushingStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CrushingStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    co_yield ActionSteps::WindUp(this, AnimationName(), SoundName(), 0.7f, 0.2f, kHitFrame);
    ActionSteps::EffectAt(EffectName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    co_yield ActionSteps::Strike(this, target, ActionSteps::ScaledRoll(this, power), owner);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
