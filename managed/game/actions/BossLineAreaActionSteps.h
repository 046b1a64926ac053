#pragma once
#include <cstdint>
#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// The computer side's strikes on more than one unit: along a line through the target cell, on every marked
// cell, the slam of a surrounded unit, and the charge whose release strikes the whole board.
namespace BossLineAreaActionSteps
{
// The lines' follow-up on each foe struck: none, or the line affliction for its turns.
constexpr int32_t kLineWithoutAffliction = -2;

int32_t ActorGroup(ActionScriptBase* action);

std::vector<TessalyEngine::Vector2> BossLineCells(ActionScriptBase* action);

pravix::Routine BossLineRoutine(ActionScriptBase* action, float power, int32_t afflictTurns);

// The area afflictions' opening: their pause, pose, voice and heavy sound, to the striking frame.
pravix::Routine BossAreaOpening(ActionScriptBase* action, int32_t reactionId, pravix::String* animation);

// A hit left resolving and the push waited for, on the unit of the cell.
pravix::Routine BossHitAndPush(ActionScriptBase* action, ActionResolver* unitArgument, float power, int32_t cells);
} // namespace BossLineAreaActionSteps
} // namespace Game
