#include "Runtime/Core/Geometry/AABB.h"

#include <cmath>
#include <limits>

#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace aabbdetail
{
// Corner i takes the + side on x for bit 0, on y for bit 1 and on z for bit 2.
constexpr Vector3f kCornerSigns[8] = {
    Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, -1.0f, -1.0f), Vector3f(-1.0f, 1.0f, -1.0f),
    Vector3f(1.0f, 1.0f, -1.0f),   Vector3f(-1.0f, -1.0f, 1.0f), Vector3f(1.0f, -1.0f, 1.0f),
    Vector3f(-1.0f, 1.0f, 1.0f),   Vector3f(1.0f, 1.0f, 1.0f),
};

MinMaxAABB BoundsOfTransformedCorners(const Vector3f corners[8], const Matrix4x4f& matrix)
{
    const float inf = std::numeric_limits<float>::infinity();
    MinMaxAABB bounds(Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf));
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f p = geometrymath::MultiplyPoint3(matrix, corners[i]);
        bounds.m_Min = geometrymath::Min(bounds.m_Min, p);
        bounds.m_Max = geometrymath::Max(bounds.m_Max, p);
    }
    return bounds;
}

Vector3f SafeNormalize(const Vector3f& v, float length)
{
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace aabbdetail

void GetCorners(const AABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = box.m_Center + geometrymath::Scale(aabbdetail::kCornerSigns[i], box.m_Extent);
}

AABB TransformBoundingBox(const AABB& box, const Matrix4x4f& matrix)
{
    Vector3f extent;
    for (int row = 0; row < 3; ++row)
    {
        extent[row] = std::abs(matrix.Get(row, 0) * box.m_Extent.x) + std::abs(matrix.Get(row, 1) * box.m_Extent.y) +
                      std::abs(matrix.Get(row, 2) * box.m_Extent.z);
    }
    return AABB(geometrymath::MultiplyPoint3(matrix, box.m_Center), extent);
}

AABB TransformBoundingBoxCorners(const AABB& box, const Matrix4x4f& matrix)
{
    Vector3f corners[8];
    GetCorners(box, corners);
    const MinMaxAABB bounds = aabbdetail::BoundsOfTransformedCorners(corners, matrix);
    return AABB((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
}

MinMaxAABB TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& matrix)
{
    const Vector3f center = (box.m_Min + box.m_Max) * 0.5f;
    Vector3f corners[8];
    GetCorners(AABB(center, box.m_Max - center), corners);
    return aabbdetail::BoundsOfTransformedCorners(corners, matrix);
}

bool IsContainedIn(const AABB& inner, const AABB& outer)
{
    const Vector3f innerMin = inner.GetMin(), innerMax = inner.GetMax();
    const Vector3f outerMin = outer.GetMin(), outerMax = outer.GetMax();
    for (int i = 0; i < 3; ++i)
    {
        if (innerMin[i] < outerMin[i] || innerMax[i] > outerMax[i])
            return false;
    }
    return true;
}

bool Intersects(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::abs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectsInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::abs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool Intersects(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (a.m_Min[i] > b.m_Max[i] || a.m_Max[i] < b.m_Min[i])
            return false;
    }
    return true;
}

bool Intersection(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    if (!Intersects(a, b))
        return false;
    out = MinMaxAABB(geometrymath::Max(a.m_Min, b.m_Min), geometrymath::Min(a.m_Max, b.m_Max));
    return true;
}

float SqrDistancePointAABB(const Vector3f& point, const AABB& box)
{
    const Vector3f min = box.GetMin(), max = box.GetMax();
    float sqrDistance = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (point[i] < min[i])
            sqrDistance += (point[i] - min[i]) * (point[i] - min[i]);
        else if (point[i] > max[i])
            sqrDistance += (point[i] - max[i]) * (point[i] - max[i]);
    }
    return sqrDistance;
}

bool IntersectSphereAABB(const Vector3f& sphereCenter, float sphereRadius, const AABB& box)
{
    return SqrDistancePointAABB(sphereCenter, box) < sphereRadius * sphereRadius;
}

bool IntersectSphereTransformedAABB(const AABB& box, const Matrix4x4f& matrix, int transformType,
                                    const Vector3f& sphereCenter, float sphereRadius)
{
    if ((transformType & kNonUniformScaleTransform) == 0)
    {
        // Rotation and uniform scale: move the sphere into the box's frame instead.
        const float s =
            transformType != kNoScaleTransform ? 1.0f / Magnitude(geometrymath::GetColumn(matrix, 0)) : 1.0f;
        const Vector3f relative = sphereCenter - matrix.GetPosition();
        Vector3f local;
        for (int i = 0; i < 3; ++i)
            local[i] = s * (s * Dot(relative, geometrymath::GetColumn(matrix, i)));
        const float localRadius = s * sphereRadius;
        return SqrDistancePointAABB(local, box) < localRadius * localRadius;
    }

    const Vector3f offset = sphereCenter - geometrymath::MultiplyPoint3(matrix, box.m_Center);
    const float sqrRadius = sphereRadius * sphereRadius;
    if (SqrMagnitude(offset) < sqrRadius)
        return true;

    Vector3f halfAxes[3];
    Vector3f axes[3];
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f column = geometrymath::GetColumn(matrix, i);
        halfAxes[i] = column * box.m_Extent[i];
        axes[i] = aabbdetail::SafeNormalize(column, Magnitude(column));
    }

    const float maxDot =
        std::max({std::abs(Dot(axes[0], axes[1])), std::abs(Dot(axes[1], axes[2])), std::abs(Dot(axes[2], axes[0]))});
    const bool skewed = maxDot > 1e-4f;
    if (skewed)
    {
        // Separating directions of a sheared box are its face normals, the inverse transpose of its axes.
        const Vector3f normals[3] = {Cross(axes[1], axes[2]), Cross(axes[2], axes[0]), Cross(axes[0], axes[1])};
        for (int i = 0; i < 3; ++i)
        {
            const float length = Magnitude(normals[i]);
            axes[i] = length > 1e-5f ? normals[i] / length : Vector3f(0.0f, 0.0f, 0.0f);
        }
    }

    float sumSqr = 0.0f;
    float maxExcess = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float projectedHalfExtent = std::abs(Dot(halfAxes[0], axes[i])) + std::abs(Dot(halfAxes[1], axes[i])) +
                                          std::abs(Dot(halfAxes[2], axes[i]));
        const float excess = std::max(0.0f, std::abs(Dot(offset, axes[i])) - projectedHalfExtent);
        sumSqr += excess * excess;
        maxExcess = std::max(maxExcess, excess);
    }
    return skewed ? maxExcess < sphereRadius : sumSqr < sqrRadius;
}
