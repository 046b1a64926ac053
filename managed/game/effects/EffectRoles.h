#pragma once

#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/VulnerableEffect.h"

namespace Game
{
// The effect class that fills each role the battle code finds an effect by: the resolver and the actions
// look a role's effect up by component type through this table, so that a role changes class in one place.
struct EffectRoles
{
    // Raises the damage its unit takes by its factor.
    using Amplifier = VulnerableEffect;
    // Makes its unit lose its turns: a revive clears the turn flags after ending it.
    using TurnSkipper = SkipTurnEffect;
};
} // namespace Game
