#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

// Axis-aligned box in centre-extents form; the extents are half sizes.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
};

static_assert(std::is_standard_layout_v<AABB>);
static_assert(sizeof(AABB) == 24 && offsetof(AABB, m_Center) == 0 && offsetof(AABB, m_Extent) == 12);

// Axis-aligned box in min-max form.
struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() = default;
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
};

static_assert(std::is_standard_layout_v<MinMaxAABB>);
static_assert(sizeof(MinMaxAABB) == 24 && offsetof(MinMaxAABB, m_Min) == 0 && offsetof(MinMaxAABB, m_Max) == 12);

// Corners in the order (-,-,-), (+,-,-), (-,+,-), (+,+,-), (-,-,+), (+,-,+), (-,+,+), (+,+,+).
void GetCorners(const AABB& box, Vector3f corners[8]);

// Transforms the centre as a point and grows the extents by the absolute upper 3×3, so any matrix
// (rotations, negative scales) gives a box that holds the transformed one.
AABB TransformBoundingBox(const AABB& box, const Matrix4x4f& matrix);
// The tight box of the eight transformed corners; matters for projective matrices.
AABB TransformBoundingBoxCorners(const AABB& box, const Matrix4x4f& matrix);
MinMaxAABB TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& matrix);

bool IsContainedIn(const AABB& inner, const AABB& outer);
// Boxes that only touch do not intersect; IntersectsInclusive counts them.
bool Intersects(const AABB& a, const AABB& b);
bool IntersectsInclusive(const AABB& a, const AABB& b);
// Touching boxes intersect.
bool Intersects(const MinMaxAABB& a, const MinMaxAABB& b);
// The overlap of a and b in out; out is left alone when they do not intersect.
bool Intersection(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);

// 0 inside the box.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);
bool IntersectSphereAABB(const Vector3f& sphereCenter, float sphereRadius, const AABB& box);
// box lies in the space that matrix maps to world space; transformType holds the flags of
// Matrix4x4f::ClassifyScale for matrix.
bool IntersectSphereTransformedAABB(const AABB& box, const Matrix4x4f& matrix, int transformType,
                                    const Vector3f& sphereCenter, float sphereRadius);
