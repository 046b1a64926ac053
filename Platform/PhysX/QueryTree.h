#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Bounds3.h"

namespace physx
{
// A bounding-volume tree over the scene's shapes for queries: built by splitting the longest side at its
// median, refitted in place when only the boxes moved. Items are the indices of the boxes it was built
// from.
class QueryTree
{
public:
    void Build(const Bounds3* bounds, uint32_t count);
    // The same items, at new bounds.
    void Refit(const Bounds3* bounds);

    // Calls visit(item) for every item whose box meets the given box.
    template <class Visit> void VisitBox(const Bounds3& box, Visit&& visit) const
    {
        Traverse([&box](const Bounds3& b) { return b.Intersects(box); }, visit);
    }
    // Calls visit(item) for every item whose box the segment from origin along direction for length meets.
    template <class Visit> void VisitRay(const Vec3& origin, const Vec3& direction, float length, Visit&& visit) const
    {
        // A huge finite slope stands for a ray parallel to a slab, so that no product is 0 × ∞.
        Vec3 inverse;
        for (int i = 0; i < 3; ++i)
            inverse[i] = direction[i] != 0.0f ? 1.0f / direction[i] : 1e30f;
        Traverse([&](const Bounds3& b) { return RayMeets(b, origin, inverse, length); }, visit);
    }

private:
    struct Node
    {
        Bounds3 bounds;
        // Leaves hold items [first, first + count); inner nodes have count 0 and children first, first + 1.
        uint32_t first = 0;
        uint32_t count = 0;
    };
    static constexpr uint32_t kLeafSize = 4;

    void BuildNode(const Bounds3* bounds, uint32_t node, uint32_t begin, uint32_t end);
    static bool RayMeets(const Bounds3& b, const Vec3& origin, const Vec3& inverse, float length);

    template <class Test, class Visit> void Traverse(Test&& test, Visit& visit) const
    {
        if (m_Nodes.empty())
            return;
        uint32_t stack[64];
        uint32_t depth = 0;
        stack[depth++] = 0;
        while (depth > 0)
        {
            const Node& node = m_Nodes[stack[--depth]];
            if (!test(node.bounds))
                continue;
            if (node.count > 0)
            {
                for (uint32_t i = node.first; i < node.first + node.count; ++i)
                    visit(m_Items[i]);
                continue;
            }
            stack[depth++] = node.first + 1;
            stack[depth++] = node.first;
        }
    }

    Vector<Node> m_Nodes;
    Vector<uint32_t> m_Items;
    Vector<Vec3> m_Centers;
};
} // namespace physx
