#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// Actions that call units of the summon list after a stomp or a quake, or while the board holds few minions.
// A roll that finds no free cell is skipped.
namespace RowQuakeSummonActionSteps
{
// The quake's effect on the unit, its knock-back and the hit, not waited for.
void Shake(ActionScriptBase* action, ActionResolver* target, int32_t knockbackCells, int32_t amount);

// The stomp's wind-up to its frame 8 and the quake's sound.
pravix::Routine StompWindUp(ActionScriptBase* action, int32_t reactionId);
} // namespace RowQuakeSummonActionSteps
} // namespace Game
