#include "managed/game/actions/TwinAfflictStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(TwinAfflictStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine TwinAfflictStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableStrikeNames::AttackAnimationB(), true);
    Steps::Sound(EvadableStrikeNames::FirstAttackSound(), 0.7f, 1.0f, 0.27f);
    Steps::Sound(EvadableStrikeNames::SecondAttackSound(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForFrame(this, 7);
    co_yield Steps::EvadableBlow(this, strike, power, Steps::kNoKnockback);
    if (!strike->dodged)
    {
        pravix::Ref<ActionResolver> target = strike->target;
        pravix::Ref<AfflictFirstEffect> first = AttachTimedEffect<AfflictFirstEffect>(
            "AfflictFirstEffect", true, target, EvadableStrikeActionSteps::EvadableGroupOf(this), effectTurns);
        first->evasionFactor = firstFactor;
        first->counterFactor = secondFactor;
        co_yield Steps::WaitSeconds(0.2f);
        AttachTimedEffect<AfflictSecondEffect>("AfflictSecondEffect", true, target,
                                               EvadableStrikeActionSteps::EvadableGroupOf(this), effectTurns)
            ->damagePerTurn = effectValue;
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
