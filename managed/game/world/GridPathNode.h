#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A node of the board's path search: a cell reached from its parent, with the cost so far, the estimate to
// the goal and their sum, fixed when the node is made.
class GridPathNode : public pravix::Object
{
    PRAVIX_OBJECT(GridPathNode, pravix::Object)
public:
    GridPathNode() = default;
    GridPathNode(float x, float y, GridPathNode* parentNode, float nodeCostSoFar, float nodeEstimate)
        : position(x, y), parent(parentNode), total(nodeCostSoFar + nodeEstimate), costSoFar(nodeCostSoFar),
          estimate(nodeEstimate)
    {
    }

    // Nodes are equal by their totals alone: the open list ranks by total, and cell and parent play no
    // part. Null or another type is unequal.
    bool Equals(pravix::Object* other) override;
    int32_t GetHashCode() override;
    // 0 when equal, else 1 when this total is the greater, -1 otherwise; null raises.
    int32_t CompareTo(GridPathNode* other);

    TessalyEngine::Vector2 position;
    // None for the start.
    pravix::Ref<GridPathNode> parent;
    float total = 0;
    float costSoFar = 0;
    float estimate = 0;
};
} // namespace Game
