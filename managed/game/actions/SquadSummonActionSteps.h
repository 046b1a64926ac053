#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// The computer side's summons around the acting unit: quakes that call a swarm, calls of minions, squads and
// pairs. Each summon is waited for before the next point is drawn; a point with no free cell is skipped.
namespace SquadSummonActionSteps
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;

// The party units around the target cell (itself aside) with the crack or quake effect numbered 1 to 3.
ResolverList* PartyAroundTarget(ActionScriptBase* action);

void NumberedEffect(pravix::String* prefix, ActionResolver* target);

SwarmEffect* GuardCaller(ActionScriptBase* action);
} // namespace SquadSummonActionSteps
} // namespace Game
