#include "managed/game/actions/LungeShoveAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SteppingLungeStrikeAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(LungeShoveAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LungeShoveAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    ActionSteps::Animation(this, AnimationName(), true);
    co_yield ActionSteps::WaitForNamedFrame(this, StrikeFrame());
    ActionSteps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    ActionSteps::Sound(ActionSteps::BluntSound(), 1.0f, 1.0f, 0);
    co_yield ActionSteps::Strike(this, target, ActionSteps::PlainRoll(this), this);
    co_yield StartCoroutine(MakeKnockbackRoutine(target, knockbackCells).Get());
    co_yield ActionSteps::WaitForEnd(this);
    ActionSteps::Animation(this, SteppingLungeStrikeAction::IdleName(), true);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield StartCoroutine(MakeReturnRoutine().Get());
}
} // namespace Game
