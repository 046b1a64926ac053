#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Bounds3.h"

namespace physx
{
// Two boxes whose bounds meet, by their indices, first < second.
struct BroadPhasePair
{
    uint32_t first;
    uint32_t second;
};

// Sweep and prune along x. The order of the last call is kept, so that boxes that moved little are
// sorted again in close to linear time.
class BroadPhase
{
public:
    // Every pair of the boxes whose bounds meet (touching counts), sorted by (first, second).
    void FindPairs(const Bounds3* bounds, uint32_t count, Vector<BroadPhasePair>& pairs);

private:
    Vector<uint32_t> m_Order;
};
} // namespace physx
