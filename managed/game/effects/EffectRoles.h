#pragma once

#include "Platform/Pravix/SystemType.h"
#include "managed/game/effects/PermanentMarkerAEffect.h"
#include "managed/game/effects/PermanentMarkerBEffect.h"
#include "managed/game/effects/PermanentMarkerCEffect.h"
#include "managed/game/effects/PermanentMarkerDEffect.h"
#include "managed/game/effects/PlainEvasionBoostEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/VulnerableEffect.h"

namespace Game
{
// The effect class that fills each role the battle code finds an effect by: the effects and the actions look
// a role's effect up by component type through this table, so that a role changes class in one place.
struct EffectRoles
{
    // Raises the damage its unit takes by its factor: the resolver's own, which finds it.
    using Amplifier = ActionResolver::Amplifier;
    // Makes its unit lose its turns: a revive clears the turn flags after ending it.
    using TurnSkipper = SkipTurnEffect;
    // Given by a stealth for its turns, with its factor.
    using StealthCompanion = PlainEvasionBoostEffect;
    // The actions a damage counter's reset readies at once, by their class's registered name: the actions sit
    // above the effects.
    static pravix::Class* ResetActionClass() { return pravix::FindClassByFullName(kResetActionName); }
    static constexpr const char* kResetActionName = "Game.StandardStrikeAction";
    // What each linked seal ends on its bearer when it ends.
    using SealPartnerA = PermanentMarkerAEffect;
    using SealPartnerB = PermanentMarkerBEffect;
    using SealPartnerC = PermanentMarkerCEffect;
    using SealPartnerD = PermanentMarkerDEffect;
};
} // namespace Game
