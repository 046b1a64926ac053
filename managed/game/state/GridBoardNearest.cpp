#include <climits>

#include "managed/engine/Mathf.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;

namespace
{
bool IsFreeCell(GridBoard::CellTable* cells, int32_t x, int32_t y)
{
    pravix::Ref<GridCell> cell;
    return cells->TryGetValue(Vector2(static_cast<float>(x), static_cast<float>(y)), cell) &&
           cell->kind == GridCell::kFree;
}

// The ring beyond which no cell of the board lies, seen from (x0, y0): the rings scan every second column,
// so the farthest cell is reached one ring after its distance at the latest.
int32_t LastRing(GridBoard::CellTable* cells, int32_t x0, int32_t y0)
{
    int32_t farthest = 0;
    cells->ForEach(
        [&](Vector2 point, const pravix::Ref<GridCell>&)
        {
            farthest = Mathf::MaxOf(farthest, Mathf::MaxOf(Mathf::AbsInt(static_cast<int32_t>(point.x) - x0),
                                                           Mathf::AbsInt(static_cast<int32_t>(point.y) - y0)));
        });
    return farthest + 1;
}
} // namespace

std::optional<Vector2> GridBoard::NearestFreeCell(Vector2 position)
{
    pravix::Ref<GridCell> cell;
    if (cells->TryGetValue(position, cell) && (allCellsFree || cell->kind == GridCell::kFree))
        return position;
    const int32_t x0 = static_cast<int32_t>(position.x);
    const int32_t y0 = static_cast<int32_t>(position.y);
    const int32_t lastRing = LastRing(cells, x0, y0);
    for (int32_t r = 1; r <= lastRing; r++)
    {
        for (int32_t x = x0 - r; x <= x0 + r; x += 2)
        {
            for (int32_t y = y0 - r; y <= y0 + r; y++)
            {
                if (IsFreeCell(cells, x, y))
                    return Vector2(static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    return std::nullopt;
}

std::optional<Vector2> GridBoard::NearestReachableCell(GridUnit* unit, Vector2 start, Vector2 goal)
{
    pravix::Ref<GridCell> cell;
    if (cells->TryGetValue(start, cell) && (allCellsFree || cell->kind == GridCell::kFree))
        return start;
    const bool withUnit = TessalyEngine::Object::IsAlive(unit);
    const int32_t x0 = static_cast<int32_t>(start.x);
    const int32_t y0 = static_cast<int32_t>(start.y);
    for (int32_t r = 1; r <= 5; r++)
    {
        std::optional<Vector2> result;
        int32_t best = INT32_MAX;
        for (int32_t x = x0 - r; x <= x0 + r; x++)
        {
            for (int32_t y = y0 - r; y <= y0 + r; y++)
            {
                const Vector2 candidate(static_cast<float>(x), static_cast<float>(y));
                if (!cells->TryGetValue(candidate, cell))
                    continue;
                const bool isGoal = candidate.x == goal.x && candidate.y == goal.y;
                if (cell->kind != GridCell::kFree && !isGoal)
                    continue;
                if (withUnit && !unit->moveCells->Contains(candidate))
                    continue;
                const int32_t distance = ManhattanDistance(candidate, goal);
                if (distance < best)
                {
                    best = distance;
                    result = candidate;
                }
            }
        }
        if (result)
            return result;
    }
    return std::nullopt;
}
} // namespace Game
