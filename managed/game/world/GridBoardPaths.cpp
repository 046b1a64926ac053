#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/world/GridBoard.h"
#include "managed/game/world/GridPathNode.h"

namespace Game
{
using TessalyEngine::Vector2;

namespace
{
using NodeIndex = pravix::Dictionary<Vector2, pravix::Ref<GridPathNode>>;

// Whether the search may step onto the cell: a held cell passes only for a live occupant of the mover's
// group.
bool Passable(GridCell* cell, GridUnit* mover)
{
    switch (cell->kind)
    {
    case GridCell::kBlocked:
        return false;
    case GridCell::kOccupied:
    {
        if (!TessalyEngine::Object::IsAlive(cell->occupant) || !TessalyEngine::Object::IsAlive(mover))
            return false;
        ActionResolver* info = cell->GetOccupantInfo();
        return info != nullptr && info->group == mover->GetGroup();
    }
    default:
        return true;
    }
}

void RemoveNode(GridBoard::NodeList* list, NodeIndex* index, GridPathNode* node)
{
    // By identity: nodes compare equal by their totals, and another node of the same total may come first.
    for (int32_t i = 0; i < list->Count(); i++)
    {
        if ((*list)[i].Get() == node)
        {
            list->RemoveAt(i);
            break;
        }
    }
    index->Remove(node->position);
}
} // namespace

float GridBoard::DiagonalDistance(Vector2 a, Vector2 b)
{
    const float dx = std::fabs(b.x - a.x);
    const float dy = std::fabs(b.y - a.y);
    return dx + dy - 0.5f * (dx > dy ? dy : dx);
}

int32_t GridBoard::ManhattanDistance(Vector2 a, Vector2 b)
{
    return static_cast<int32_t>(std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
}

void GridBoard::InsertByCost(NodeList* openList, GridPathNode* node)
{
    for (int32_t i = 0; i < openList->Count(); i++)
    {
        if ((*openList)[i]->total >= node->total)
        {
            openList->Insert(i, node);
            return;
        }
    }
    openList->Add(node);
}

GridBoard::NodeStack* GridBoard::FindPath(GridUnit* mover, Vector2 start, Vector2 goal)
{
    CellTable* board = Instance()->cells;
    NodeStack* path = pravix::NewObject<NodeStack>();
    // The walk back from the goal would run past a start that is its own goal.
    if (Vector2::Equal(start, goal))
        return path;

    NodeList* open = pravix::NewObject<NodeList>();
    NodeIndex* openIndex = pravix::NewObject<NodeIndex>();
    NodeIndex* closedIndex = pravix::NewObject<NodeIndex>();
    GridPathNode* startNode =
        pravix::NewObject<GridPathNode>(start.x, start.y, nullptr, 0.0f, DiagonalDistance(start, goal));
    open->Add(startNode);
    openIndex->Add(start, startNode);

    while (open->Count() > 0)
    {
        GridPathNode* current = (*open)[0];
        if (Vector2::Equal(current->position, goal))
            break;
        open->RemoveAt(0);
        openIndex->Remove(current->position);
        if (!closedIndex->ContainsKey(current->position))
            closedIndex->Add(current->position, current);

        const int32_t cx = static_cast<int32_t>(current->position.x);
        const int32_t cy = static_cast<int32_t>(current->position.y);
        for (int32_t i = cx - 1; i <= cx + 1; i++)
        {
            for (int32_t j = cy - 1; j <= cy + 1; j++)
            {
                const Vector2 neighbour(static_cast<float>(i), static_cast<float>(j));
                if (Vector2::Equal(neighbour, current->position))
                    continue;
                pravix::Ref<GridCell> cell;
                if (!board->TryGetValue(neighbour, cell) || !Passable(cell, mover))
                    continue;
                const float newG = current->costSoFar + DiagonalDistance(current->position, neighbour);
                pravix::Ref<GridPathNode> known;
                if (openIndex->TryGetValue(neighbour, known) && newG < known->costSoFar)
                    RemoveNode(open, openIndex, known);
                if (closedIndex->TryGetValue(neighbour, known) && newG < known->costSoFar)
                    closedIndex->Remove(neighbour);
                if (!openIndex->ContainsKey(neighbour) && !closedIndex->ContainsKey(neighbour))
                {
                    GridPathNode* node = pravix::NewObject<GridPathNode>(neighbour.x, neighbour.y, current, newG,
                                                                         DiagonalDistance(neighbour, goal));
                    InsertByCost(open, node);
                    openIndex->Add(neighbour, node);
                }
            }
        }
    }
    if (open->Count() == 0)
        return path;

    // Pushed from the goal back, so the first step ends on top; the start node stays out.
    for (GridPathNode* node = (*open)[0]; node != startNode; node = node->parent)
        path->Add(node);
    return path;
}

GridBoard::NodeStack* GridBoard::FindPath(Vector2 start, Vector2 goal)
{
    return FindPath(nullptr, start, goal);
}

GridBoard::PointStack* GridBoard::GetPathPoints(GridUnit* mover, Vector2 start, Vector2 goal)
{
    NodeStack* nodes = FindPath(mover, start, goal);
    PointStack* points = pravix::NewObject<PointStack>(nodes->Count());
    for (int32_t i = 0; i < nodes->Count(); i++)
        points->Add((*nodes)[i]->position);
    return points;
}

bool GridBoard::IsReachableWithin(GridUnit* mover, Vector2 start, Vector2 goal, float limit)
{
    if (Vector2::Equal(start, goal))
        return true;
    NodeStack* path = FindPath(mover, start, goal);
    float total = 0;
    for (int32_t i = 0; i < path->Count(); i++)
        total += DiagonalDistance((*path)[i]->position, (*path)[i]->parent->position);
    if (total > limit)
        return false;
    return path->Count() > 0;
}

bool GridBoard::IsReachableWithin(Vector2 start, Vector2 goal, float limit)
{
    return IsReachableWithin(nullptr, start, goal, limit);
}
} // namespace Game
