#include "Runtime/Core/Geometry/PlaneCulling.h"

#include <cmath>
#include <emmintrin.h>

namespace planecullingdetail
{
bool BoxBehindPlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.m_Normal;
    const float reach =
        std::abs(n.x) * box.m_Extent.x + std::abs(n.y) * box.m_Extent.y + std::abs(n.z) * box.m_Extent.z;
    return plane.GetDistanceToPoint(box.m_Center) + reach < 0.0f;
}

__m128 Abs(__m128 v)
{
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
}

// Signed distances of one point to the four planes of a group.
__m128 Distances(const PlaneGroup& group, __m128 x, __m128 y, __m128 z)
{
    const __m128 dx = _mm_mul_ps(_mm_load_ps(group.m_X), x);
    const __m128 dy = _mm_mul_ps(_mm_load_ps(group.m_Y), y);
    const __m128 dz = _mm_mul_ps(_mm_load_ps(group.m_Z), z);
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(dx, dy), dz), _mm_load_ps(group.m_D));
}
} // namespace planecullingdetail

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
    {
        if (planecullingdetail::BoxBehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, std::uint32_t planeMask)
{
    for (int i = 0; planeMask != 0; ++i, planeMask >>= 1)
    {
        if ((planeMask & 1u) != 0 && planecullingdetail::BoxBehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

int PackPlanes(const Plane* planes, int planeCount, PlaneGroup* groups)
{
    if (planeCount <= 0)
        return 0;
    const int paddedCount = (planeCount + 3) & ~3;
    for (int i = 0; i < paddedCount; ++i)
    {
        const Plane& plane = planes[i < planeCount ? i : planeCount - 1];
        PlaneGroup& group = groups[i / 4];
        group.m_X[i % 4] = plane.m_Normal.x;
        group.m_Y[i % 4] = plane.m_Normal.y;
        group.m_Z[i % 4] = plane.m_Normal.z;
        group.m_D[i % 4] = plane.m_Distance;
    }
    return paddedCount;
}

bool IntersectAABBPlaneGroups(const AABB& box, const PlaneGroup* groups, int paddedPlaneCount)
{
    const __m128 cx = _mm_set1_ps(box.m_Center.x), cy = _mm_set1_ps(box.m_Center.y), cz = _mm_set1_ps(box.m_Center.z);
    const __m128 ex = _mm_set1_ps(box.m_Extent.x), ey = _mm_set1_ps(box.m_Extent.y), ez = _mm_set1_ps(box.m_Extent.z);
    for (int g = 0; g < paddedPlaneCount / 4; ++g)
    {
        const PlaneGroup& group = groups[g];
        const __m128 distance = planecullingdetail::Distances(group, cx, cy, cz);
        const __m128 rx = _mm_mul_ps(planecullingdetail::Abs(_mm_load_ps(group.m_X)), ex);
        const __m128 ry = _mm_mul_ps(planecullingdetail::Abs(_mm_load_ps(group.m_Y)), ey);
        const __m128 rz = _mm_mul_ps(planecullingdetail::Abs(_mm_load_ps(group.m_Z)), ez);
        const __m128 reach = _mm_add_ps(_mm_add_ps(rx, ry), rz);
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(distance, reach), _mm_setzero_ps())) != 0)
            return false;
    }
    return true;
}

bool IntersectSpherePlaneGroups(const Vector3f& center, float radius, const PlaneGroup* groups, int paddedPlaneCount)
{
    const __m128 cx = _mm_set1_ps(center.x), cy = _mm_set1_ps(center.y), cz = _mm_set1_ps(center.z);
    const __m128 negativeRadius = _mm_set1_ps(-radius);
    for (int g = 0; g < paddedPlaneCount / 4; ++g)
    {
        const __m128 distance = planecullingdetail::Distances(groups[g], cx, cy, cz);
        if (_mm_movemask_ps(_mm_cmplt_ps(distance, negativeRadius)) != 0)
            return false;
    }
    return true;
}

float MaxNegativePlaneDistance(const Vector3f& point, const Plane* planes, int planeCount)
{
    bool behindAny = false;
    float nearestBehind = 0.0f;
    for (int i = 0; i < planeCount; ++i)
    {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.0f && (!behindAny || distance > nearestBehind))
        {
            nearestBehind = distance;
            behindAny = true;
        }
    }
    return behindAny ? -nearestBehind : 0.0f;
}
