#include "managed/game/actions/StaggerStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AreaStrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StaggerStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StaggerStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield ActionSteps::WindUp(this, AreaStrikeNames::WindUpAnimation(), SoundName(), 0.7f, 0.28f, kHitFrame);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield StartCoroutine(target->MakeHitNudgeRoutine().Get());
    else
    {
        ActionSteps::HurtEffectAt(target);
        co_yield ActionSteps::Strike(this, target, ActionSteps::DamageRoll(this, power), this);
        co_yield StartCoroutine(MakeKnockbackRoutine(target, kKnockbackCells).Get());
        co_yield ActionSteps::WaitSeconds(kEffectPause);
        AttachTimedEffect<StaggerEffect>("StaggerEffect", true, target, owner->GetGroup(), 1);
    }
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
