#include "managed/game/actions/PushFirstStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PushFirstStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PushFirstStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield ActionSteps::WindUp(this, StandardStrikeAction::StrikeName(), SoundName(), 0.6f, 0.26f, kHitFrame);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield StartCoroutine(target->MakeHitNudgeRoutine().Get());
    else
    {
        ActionSteps::HurtEffectAt(target);
        co_yield StartCoroutine(MakeKnockbackRoutine(target, kKnockbackCells).Get());
        ActionSteps::Strike(this, target, ActionSteps::DamageRoll(this, power), owner);
    }
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
