#include "managed/game/actions/PlainQuickStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PlainQuickStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PlainQuickStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, AnimationName(), true);
    co_yield ActionSteps::WaitForNamedFrame(this, StrikeFrame());
    ActionSteps::PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    ActionSteps::Sound(SoundName(), 1.0f, 1.0f, 0);
    ActionSteps::Strike(this, target, ActionSteps::PlainRoll(this), owner);
}
} // namespace Game
