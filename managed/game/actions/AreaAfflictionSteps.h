#pragma once
#include <cstdint>
#include <type_traits>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// The area afflictions' routine, for an action with the area animation, power, knock-back cells and effect
// turns: the opening, then on the unit of every marked cell a hit, the push waited for and the harmful
// effect of the name for the turns, which `tune` sets up; then the animation's end, and the computer no
// longer favours the action. The fields are read where each step needs them.
template <class Effect, class Action>
pravix::Routine AreaAffliction(Action* action, int32_t reactionId, const char* effectName,
                               std::type_identity_t<void (*)(Action*, Effect*)> tune)
{
    co_yield action->StartCoroutine(
        BossLineAreaActionSteps::BossAreaOpening(action, reactionId, Action::AreaAnimation()).Get());
    pravix::Ref<ActionScriptBase::CellList> cells = action->MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = ActionSteps::OccupantAt((*cells)[i]);
        co_yield action->StartCoroutine(
            BossLineAreaActionSteps::BossHitAndPush(action, unit, action->power, action->knockbackCells).Get());
        pravix::Ref<Effect> effect = AttachTimedEffect<Effect>(
            effectName, true, unit, BossLineAreaActionSteps::ActorGroup(action), action->effectTurns);
        tune(action, effect.Get());
    }
    co_yield ActionSteps::WaitForEnd(action);
    ActionSteps::ClearAiWeights(action);
}
} // namespace Game
