#include "Runtime/Core/Geometry/LightHull.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Geometry/PolygonClipping.h"

namespace lighthulldetail
{
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
constexpr float kParallelTolerance = 1e-10f;
constexpr float kInfinity = 1e30f;

// Polygons stored one after another, with their vertex counts.
struct PolygonSet
{
    dynamic_array<Vector3f> vertices{kMemDefault};
    dynamic_array<int> counts{kMemDefault};

    void Clear()
    {
        vertices.clear();
        counts.clear();
    }

    bool Add(const Vector3f* points, int count)
    {
        if (!counts.push_back(count))
            return false;
        for (int i = 0; i < count; ++i)
        {
            if (!vertices.push_back(points[i]))
                return false;
        }
        return true;
    }
};

// Entry and exit parameters of the ray through the box, per-axis slabs; an axis the ray runs along
// does not limit it.
void CastThroughBox(const Vector3f& origin, const Vector3f& direction, const MinMaxAABB& box, float& entry, float& exit)
{
    entry = -kInfinity;
    exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::abs(direction[axis]) < kParallelTolerance)
            continue;
        float t0 = (box.m_Min[axis] - origin[axis]) / direction[axis];
        float t1 = (box.m_Max[axis] - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        entry = std::max(entry, t0);
        exit = std::min(exit, t1);
    }
}
} // namespace lighthulldetail

void CalculateLightHull(const Vector3f frustumCorners[kFrustumCornerCount], const Vector3f& lightDirection,
                        const MinMaxAABB& sceneBounds, dynamic_array<Vector3f>& points)
{
    using lighthulldetail::PolygonSet;
    PolygonSet buffers[2];
    for (const auto& face : lighthulldetail::kFaces)
    {
        const Vector3f quad[4] = {frustumCorners[face[0]], frustumCorners[face[1]], frustumCorners[face[2]],
                                  frustumCorners[face[3]]};
        if (!buffers[0].Add(quad, 4))
            return;
    }

    const Vector3f& min = sceneBounds.m_Min;
    const Vector3f& max = sceneBounds.m_Max;
    const Plane boxPlanes[6] = {
        Plane(Vector3f(0.0f, 1.0f, 0.0f), -min.y), Plane(Vector3f(0.0f, -1.0f, 0.0f), max.y),
        Plane(Vector3f(1.0f, 0.0f, 0.0f), -min.x), Plane(Vector3f(-1.0f, 0.0f, 0.0f), max.x),
        Plane(Vector3f(0.0f, 0.0f, 1.0f), -min.z), Plane(Vector3f(0.0f, 0.0f, -1.0f), max.z),
    };

    dynamic_array<Vector3f> clipped(kMemDefault);
    dynamic_array<Vector3f> crossings(kMemDefault);
    int current = 0;
    for (int planeIndex = 0; planeIndex < 6; ++planeIndex)
    {
        const PolygonSet& source = buffers[current];
        PolygonSet& target = buffers[1 - current];
        target.Clear();
        // Each polygon contributes at most one crossing per edge.
        if (!crossings.resize(source.vertices.size()))
            return;
        int crossingCount = 0;
        const Vector3f* polygon = source.vertices.data();
        for (size_t i = 0; i < source.counts.size(); polygon += source.counts[i], ++i)
        {
            const int count = source.counts[i];
            int clippedCount = 0;
            if (!clipped.resize(size_t(count) * 2))
                return;
            if (ClipPolygonByPlane(count, polygon, boxPlanes[planeIndex], clippedCount, clipped.data(), crossingCount,
                                   crossings.data()) &&
                !target.Add(clipped.data(), clippedCount))
                return;
        }
        // The cut leaves a hole in the plane; its crossing points close the volume again.
        if (planeIndex < 5 && crossingCount >= 3 && !target.Add(crossings.data(), crossingCount))
            return;
        current = 1 - current;
    }

    const PolygonSet& hull = buffers[current];
    if (hull.counts.size() == 0)
        return;
    if (!points.reserve(points.size() + hull.vertices.size() * 2))
        return;
    const Vector3f towardsLight = -lightDirection;
    for (size_t i = 0; i < hull.vertices.size(); ++i)
    {
        const Vector3f& vertex = hull.vertices[i];
        points.push_back(vertex);
        float entry, exit;
        lighthulldetail::CastThroughBox(vertex, towardsLight, sceneBounds, entry, exit);
        if (exit >= 0.0f)
            points.push_back(vertex + towardsLight * exit);
        else if (entry >= 0.0f)
            points.push_back(vertex + towardsLight * entry);
    }
}
