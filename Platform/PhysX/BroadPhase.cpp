#include "Platform/PhysX/BroadPhase.h"

#include <algorithm>

namespace physx
{
void BroadPhase::FindPairs(const Bounds3* bounds, uint32_t count, Vector<BroadPhasePair>& pairs)
{
    pairs.clear();
    const auto before = [bounds](uint32_t a, uint32_t b)
    { return bounds[a].minimum.x < bounds[b].minimum.x || (bounds[a].minimum.x == bounds[b].minimum.x && a < b); };
    if (m_Order.size() != count)
    {
        m_Order.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Order[i] = i;
        std::sort(m_Order.begin(), m_Order.end(), before);
    }
    // Insertion sort: nearly sorted from the last call.
    for (uint32_t i = 1; i < count; ++i)
    {
        const uint32_t moving = m_Order[i];
        uint32_t j = i;
        for (; j > 0 && before(moving, m_Order[j - 1]); --j)
            m_Order[j] = m_Order[j - 1];
        m_Order[j] = moving;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const Bounds3& a = bounds[m_Order[i]];
        for (uint32_t j = i + 1; j < count; ++j)
        {
            const Bounds3& b = bounds[m_Order[j]];
            if (b.minimum.x > a.maximum.x)
                break;
            if (a.minimum.y <= b.maximum.y && b.minimum.y <= a.maximum.y && a.minimum.z <= b.maximum.z &&
                b.minimum.z <= a.maximum.z)
                pairs.push_back({std::min(m_Order[i], m_Order[j]), std::max(m_Order[i], m_Order[j])});
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const BroadPhasePair& p, const BroadPhasePair& q)
              { return p.first < q.first || (p.first == q.first && p.second < q.second); });
}
} // namespace physx
