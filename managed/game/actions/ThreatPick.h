#pragma once
#include <optional>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;
class UnitAI;

// The computer side's pick before a threat move: its logic, the party unit given a threat of 1 for the move,
// and the cell of the unit it fears most, none when none scores above 0.
struct ThreatPick
{
    pravix::Ref<UnitAI> ai;
    pravix::Ref<GridUnit> picked;
    std::optional<TessalyEngine::Vector2> top;
};
} // namespace Game
