#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
class ActionScriptBase;
class GridUnit;

// What the team strikes' own displays share.
namespace TeamStrikeSteps
{
// The strikes' frames, by the animation's frame names.
pravix::String* StrikeFrame(const char* name);

// The cells the knock-back of a strike alone pushes: two on a critical.
int32_t StrikePushCells(bool critical);

// The unit's first action whose object name holds the text.
ActionScriptBase* NamedAction(GridUnit* unit, pravix::String* text);
} // namespace TeamStrikeSteps
} // namespace Game
