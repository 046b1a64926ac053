#pragma once
#include <cstdint>
#include <optional>

#include "managed/ui/events/EventRecords.h"

namespace TessalyEngine::UI
{
// What a key move does to a control along one axis (a slider, a scrollbar): a move along its axis with no
// neighbour that way steps its value (against the move when the control is reversed); any other move is
// the control's to navigate, and gives none.
inline std::optional<float> AxisMoveStep(MoveDirection move, int32_t axis, bool reversed, float step, bool hasNeighbour)
{
    const bool alongAxis = axis == 0 ? move == MoveDirection::Left || move == MoveDirection::Right
                                     : move == MoveDirection::Up || move == MoveDirection::Down;
    if (!alongAxis || hasNeighbour)
        return std::nullopt;
    const bool towardsEnd = move == MoveDirection::Right || move == MoveDirection::Up;
    return towardsEnd != reversed ? step : -step;
}

// Under automatic navigation a control along an axis has no neighbour on that axis: its keys move its value.
inline bool KeepsNeighbourOnAxis(bool automaticNavigation, int32_t controlAxis, int32_t neighbourAxis)
{
    return !(automaticNavigation && controlAxis == neighbourAxis);
}
} // namespace TessalyEngine::UI
