#include "Platform/PhysX/QueryTree.h"

#include <algorithm>
#include <cmath>

namespace physx
{
void QueryTree::Build(const Bounds3* bounds, uint32_t count)
{
    m_Nodes.clear();
    m_Items.resize(count);
    m_Centers.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        m_Items[i] = i;
        m_Centers[i] = bounds[i].GetCenter();
    }
    if (count == 0)
        return;
    m_Nodes.reserve(2 * (count / kLeafSize + 1));
    m_Nodes.emplace_back();
    BuildNode(bounds, 0, 0, count);
}

void QueryTree::BuildNode(const Bounds3* bounds, uint32_t node, uint32_t begin, uint32_t end)
{
    Bounds3 box, centers;
    for (uint32_t i = begin; i < end; ++i)
    {
        box.Include(bounds[m_Items[i]]);
        centers.Include(m_Centers[m_Items[i]]);
    }
    m_Nodes[node].bounds = box;
    if (end - begin <= kLeafSize)
    {
        m_Nodes[node].first = begin;
        m_Nodes[node].count = end - begin;
        return;
    }
    const Vec3 size = centers.maximum - centers.minimum;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(m_Items.begin() + begin, m_Items.begin() + middle, m_Items.begin() + end,
                     [this, axis](uint32_t a, uint32_t b) {
                         return m_Centers[a][axis] < m_Centers[b][axis] ||
                                (m_Centers[a][axis] == m_Centers[b][axis] && a < b);
                     });
    const uint32_t children = static_cast<uint32_t>(m_Nodes.size());
    m_Nodes.emplace_back();
    m_Nodes.emplace_back();
    m_Nodes[node].first = children;
    m_Nodes[node].count = 0;
    BuildNode(bounds, children, begin, middle);
    BuildNode(bounds, children + 1, middle, end);
}

void QueryTree::Refit(const Bounds3* bounds)
{
    // Children come after their parents, so one backward pass sees every child before its parent.
    for (size_t n = m_Nodes.size(); n-- > 0;)
    {
        Node& node = m_Nodes[n];
        Bounds3 box;
        if (node.count > 0)
        {
            for (uint32_t i = node.first; i < node.first + node.count; ++i)
                box.Include(bounds[m_Items[i]]);
        }
        else
        {
            box = m_Nodes[node.first].bounds;
            box.Include(m_Nodes[node.first + 1].bounds);
        }
        node.bounds = box;
    }
}

bool QueryTree::RayMeets(const Bounds3& b, const Vec3& origin, const Vec3& inverse, float length)
{
    float enter = 0.0f, leave = length;
    for (int i = 0; i < 3; ++i)
    {
        float t0 = (b.minimum[i] - origin[i]) * inverse[i];
        float t1 = (b.maximum[i] - origin[i]) * inverse[i];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = t0 > enter ? t0 : enter;
        leave = t1 < leave ? t1 : leave;
        if (enter > leave)
            return false;
    }
    return true;
}
} // namespace physx
