#include "Runtime/Core/Geometry/PolygonClipping.h"

#include <algorithm>
#include <limits>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace polygonclippingdetail
{
// The ends lie on opposite sides; when the segment is too flat for IntersectSegmentPlane the
// crossing is, within its tolerance, the end in front.
Vector3f Crossing(const Vector3f& a, const Vector3f& b, bool aInside, const Plane& plane)
{
    Vector3f point;
    if (IntersectSegmentPlane(a, b, plane, point))
        return point;
    return aInside ? a : b;
}
} // namespace polygonclippingdetail

bool ClipPolygonByPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, int& outVertexCount,
                        Vector3f* outVertices, int& extraCount, Vector3f* extraPoints)
{
    outVertexCount = 0;
    if (vertexCount < 3)
        return false;

    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f& start = vertices[i];
        const Vector3f& end = vertices[(i + 1) % vertexCount];
        const bool startInside = plane.GetDistanceToPoint(start) >= 0.0f;
        const bool endInside = plane.GetDistanceToPoint(end) >= 0.0f;
        if (startInside != endInside)
        {
            const Vector3f crossing = polygonclippingdetail::Crossing(start, end, startInside, plane);
            outVertices[outVertexCount++] = crossing;
            extraPoints[extraCount++] = crossing;
        }
        if (endInside)
            outVertices[outVertexCount++] = end;
    }
    return outVertexCount > 0;
}

void ProjectClippedPolygons(const Vector3f* vertices, const int* vertexCounts, int polygonCount, const Plane& plane,
                            const Matrix4x4f& matrix, MinMaxAABB& screenBox)
{
    const float inf = std::numeric_limits<float>::infinity();
    screenBox = MinMaxAABB(Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf));

    dynamic_array<Vector3f> clipped(kMemDefault);
    dynamic_array<Vector3f> crossings(kMemDefault);
    for (int polygon = 0; polygon < polygonCount; vertices += vertexCounts[polygon], ++polygon)
    {
        const int count = vertexCounts[polygon];
        if (count < 3 || !clipped.resize(size_t(count) * 2) || !crossings.resize(size_t(count)))
            continue;
        int clippedCount = 0;
        int crossingCount = 0;
        ClipPolygonByPlane(count, vertices, plane, clippedCount, clipped.data(), crossingCount, crossings.data());
        for (int i = 0; i < clippedCount; ++i)
        {
            const Vector3f p = geometrymath::ProjectPoint(matrix, clipped[i]);
            screenBox.m_Min = geometrymath::Min(screenBox.m_Min, p);
            screenBox.m_Max = geometrymath::Max(screenBox.m_Max, p);
        }
    }

    screenBox.m_Min.x = std::max(screenBox.m_Min.x, -1.0f);
    screenBox.m_Min.y = std::max(screenBox.m_Min.y, -1.0f);
    screenBox.m_Max.x = std::min(screenBox.m_Max.x, 1.0f);
    screenBox.m_Max.y = std::min(screenBox.m_Max.y, 1.0f);
}
