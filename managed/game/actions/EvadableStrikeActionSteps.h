#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on one target unit. Simple, SlowKnockback, QuickKnockback and TwinAfflict honour the dodge and
// differ in their wind-up and what follows the hit; the others ignore it.
namespace EvadableStrikeActionSteps
{
int32_t EvadableGroupOf(ActionScriptBase* action);
} // namespace EvadableStrikeActionSteps
} // namespace Game
