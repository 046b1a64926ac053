#pragma once

#include "Platform/Pravix/Coroutine.h"

namespace Game
{
class ActionResolver;
class GridUnit;

// The fraction of the unit's maximum health (truncated toward zero) healed by the source, resolved with its
// number, defence and events, run on the source; unstarted.
pravix::Routine MakeFractionHealRoutine(GridUnit* source, GridUnit* target, float fraction);
// An amount (a heal below 0) from the source, resolved the same way, with or without its number.
pravix::Routine MakeEffectHitRoutine(GridUnit* source, ActionResolver* target, int32_t amount, bool showNumber = true);
} // namespace Game
