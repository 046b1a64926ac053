#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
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

    PRAVIX_FIELD(position, pravix::kFieldPublic, TessalyEngine::Vector2);
    // None for the start.
    PRAVIX_FIELD(parent, pravix::kFieldPublic, pravix::Ref<GridPathNode>);
    PRAVIX_FIELD(total, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(costSoFar, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(estimate, pravix::kFieldPublic, float) = 0;
};
} // namespace Game

// A search's path is a chain of these: allocated to the end of its last field, 44 of its 48 bytes, a node
// takes the collector's 48-byte objects rather than 64-byte ones.
template <>
inline constexpr size_t pravix::kManagedBytes<Game::GridPathNode> = sizeof(pravix::Object) +
                                                                    sizeof(TessalyEngine::Vector2) +
                                                                    sizeof(pravix::Ref<Game::GridPathNode>) +
                                                                    3 * sizeof(float);
