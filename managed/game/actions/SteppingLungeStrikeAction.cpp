#include "managed/game/actions/SteppingLungeStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SteppingLungeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SteppingLungeStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    ActionSteps::Animation(this, AnimationName(), true, kLungeFramesPerSecond);
    co_yield ActionSteps::WaitForNamedFrame(this, StrikeFrame());
    ActionSteps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    ActionSteps::Sound(ActionSteps::BluntSound(), 1.0f, 1.0f, 0);
    ActionSteps::Strike(this, target, ActionSteps::ScaledRoll(this, kRollFactor), owner);
    co_yield ActionSteps::WaitForEnd(this);
    ActionSteps::Animation(this, IdleName(), true);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield StartCoroutine(MakeReturnRoutine().Get());
}
} // namespace Game
