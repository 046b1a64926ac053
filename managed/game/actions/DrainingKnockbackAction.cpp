#include "managed/game/actions/DrainingKnockbackAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DrainingKnockbackAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DrainingKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableStrikeNames::AttackAnimationB(), true);
    Steps::Sound(DrainSound(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForNamedFrame(this, DrainFrame());
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, power), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    GridUnit* drained = target->GetComponent<GridUnit>();
    if (drained == nullptr || drained->actions == nullptr)
        co_return;
    for (int32_t i = 0; i < drained->actions->Count(); i++)
    {
        ActionScriptBase* action = (*drained->actions)[i];
        action->charge -= drainAmount;
        Steps::Note([&] { return "charge " + std::to_string(i) + " to " + std::to_string(action->charge); });
    }
}
} // namespace Game
