#include "Runtime/Core/Geometry/Intersection.h"

#include <cmath>

namespace intersectiondetail
{
constexpr float kParallelTolerance = 1e-6f;
}

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float denominator = Dot(plane.m_Normal, direction);
    if (std::abs(denominator) <= intersectiondetail::kParallelTolerance)
        return false;
    t = -plane.GetDistanceToPoint(origin) / denominator;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point)
{
    const Vector3f ab = b - a;
    const float denominator = Dot(plane.m_Normal, ab);
    if (std::abs(denominator) <= intersectiondetail::kParallelTolerance)
        return false;
    const float t = -plane.GetDistanceToPoint(a) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = a + ab * t;
    return true;
}

bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c, float& distance)
{
    const Vector3f edge1 = b - a;
    const Vector3f edge2 = c - a;
    const Vector3f p = Cross(direction, edge2);
    const float determinant = Dot(edge1, p);
    if (std::abs(determinant) < intersectiondetail::kParallelTolerance)
        return false;
    const float inverseDeterminant = 1.0f / determinant;
    const Vector3f toOrigin = origin - a;
    const float u = Dot(toOrigin, p) * inverseDeterminant;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(toOrigin, edge1);
    const float v = Dot(direction, q) * inverseDeterminant;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = Dot(edge2, q) * inverseDeterminant;
    if (t < 0.0f)
        return false;
    distance = t;
    return true;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
