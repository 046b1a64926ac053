#include "Runtime/Core/Geometry/BoxOverlap.h"

namespace boxoverlapdetail
{
inline __m128 AxisOverlaps(__m128 center, __m128 halfExtent, float boxCenter, float boxExtent)
{
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 distance = _mm_and_ps(_mm_sub_ps(center, _mm_set1_ps(boxCenter)), signMask);
    return _mm_cmple_ps(distance, _mm_add_ps(halfExtent, _mm_set1_ps(boxExtent)));
}
} // namespace boxoverlapdetail

bool AnyBoxOverlap(const BoxLanes4& centers, const BoxLanes4& halfExtents, const AABB* boxes, size_t count)
{
    using namespace boxoverlapdetail;
    for (size_t i = 0; i < count; i++)
    {
        const AABB& box = boxes[i];
        const __m128 overlap =
            _mm_and_ps(_mm_and_ps(AxisOverlaps(centers.x, halfExtents.x, box.m_Center.x, box.m_Extent.x),
                                  AxisOverlaps(centers.y, halfExtents.y, box.m_Center.y, box.m_Extent.y)),
                       AxisOverlaps(centers.z, halfExtents.z, box.m_Center.z, box.m_Extent.z));
        if (_mm_movemask_ps(overlap) != 0)
            return true;
    }
    return false;
}
