#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
namespace HealingActionSteps
{
// The mends' shared steps after the cast: the sparkle, the heal by the target's share, the animation's end.
pravix::Routine MendSteps(ActionScriptBase* action, float summonedShare, float otherShare);
} // namespace HealingActionSteps
} // namespace Game
