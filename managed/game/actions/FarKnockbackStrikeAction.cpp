#include "managed/game/actions/FarKnockbackStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FarKnockbackStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FarKnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    ActionSteps::Animation(this, StandardStrikeAction::StrikeName(), true);
    ActionSteps::Sound(ActionSteps::HeavySwingSound(), 0.6f, 1.0f, 0.66f);
    ActionSteps::Sound(HeavySwingEcho(), 0.6f, 1.0f, 0.77f);
    co_yield ActionSteps::WaitForFrame(this, kHitFrame);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield StartCoroutine(target->MakeHitNudgeRoutine().Get());
    else
    {
        ActionSteps::HurtEffectAt(target);
        ActionSteps::Strike(this, target, ActionSteps::DamageRoll(this, power), this);
        co_yield StartCoroutine(MakeKnockbackRoutine(target, kKnockbackCells).Get());
    }
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
