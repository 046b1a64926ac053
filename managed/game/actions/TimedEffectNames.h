#pragma once
#include <cstdint>
#include <string>

#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/FlatDefenceEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/effects/StunEffect.h"
#include "managed/game/effects/VulnerableEffect.h"

namespace Game
{
// The names the scripted actions attach timed effects by, each the effects folder's class whose fields and
// use fit it. One table for the actions and the effects: a new name is a new row here.
// A stunned pause after an impact, harmless to cleansing, no value set.
using TimedEffectP = StunEffect;
// A harmful slowing sweep; its second parameter is the move penalty.
using TimedEffectF = SlowEffect;
// A surge of defence given to each unit of an area; its amount is the defence added.
using TimedEffectI = FlatDefenceEffect;
// A trampled unit loses its next turn.
using TimedEffectM = SkipTurnEffect;
// The owner's guard lowered after its own heavy blow.
using HeavyActionSelfEffect = ArmourBreakEffect;
// Hits on the struck unit deal factor more.
using StrikeAfterEffect = VulnerableEffect;

// Attaches the effect through the generics' forwarders, harmful or not, ticking in the group's part of the
// turn cycle for the turns; the name is the table's, for the step notes.
template <class Effect>
Effect* AttachTimedEffect(const char* name, bool harmful, ActionResolver* target, int32_t group, int32_t turns)
{
    ActionSteps::Note(
        [&]
        {
            return std::string("effect ") + name + " on " + ActionSteps::NameOf(target) + " group " +
                   std::to_string(group) + " for " + std::to_string(turns) + (harmful ? " harmful" : "");
        });
    return harmful ? GameGenerics::ForwardCallTrue<Effect>(target, group, turns)
                   : GameGenerics::ForwardCallFalse<Effect>(target, group, turns);
}
} // namespace Game
