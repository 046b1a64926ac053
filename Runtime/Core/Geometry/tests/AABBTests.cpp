#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/tests/GeometryTestUtilities.h"

namespace aabbtests
{
using geometrytests::Affine;
using geometrytests::ExpectNear;

TEST(AABB, CornersFollowTheSignOrder)
{
    Vector3f corners[8];
    GetCorners(AABB(Vector3f(10.0f, 20.0f, 30.0f), Vector3f(1.0f, 2.0f, 3.0f)), corners);
    const Vector3f expected[8] = {{9, 18, 27}, {11, 18, 27}, {9, 22, 27}, {11, 22, 27},
                                  {9, 18, 33}, {11, 18, 33}, {9, 22, 33}, {11, 22, 33}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;
}

TEST(AABB, TransformBoundingBox)
{
    const AABB box(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 3.0f));
    // 90° about z: x goes to y, y goes to -x.
    const Matrix4x4f rotation = Affine(Vector3f(0, 1, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(5, 0, 0));
    const AABB rotated = TransformBoundingBox(box, rotation);
    ExpectNear(rotated.m_Center, Vector3f(5.0f, 1.0f, 0.0f));
    ExpectNear(rotated.m_Extent, Vector3f(2.0f, 1.0f, 3.0f));

    const Matrix4x4f mirror = Affine(Vector3f(-2, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1), Vector3f(0, 0, 0));
    const AABB mirrored = TransformBoundingBox(box, mirror);
    ExpectNear(mirrored.m_Center, Vector3f(-2.0f, 0.0f, 0.0f));
    ExpectNear(mirrored.m_Extent, Vector3f(2.0f, 2.0f, 3.0f));

    // The corner form agrees on affine matrices.
    const AABB viaCorners = TransformBoundingBoxCorners(box, rotation);
    ExpectNear(viaCorners.m_Center, rotated.m_Center);
    ExpectNear(viaCorners.m_Extent, rotated.m_Extent);
}

TEST(AABB, TransformThroughCornersUsesTheCornersOnly)
{
    // 45° about z: the rotated box is wider than a square of the same extents.
    const float h = 0.70710678f;
    const Matrix4x4f rotation = Affine(Vector3f(h, h, 0), Vector3f(-h, h, 0), Vector3f(0, 0, 1), Vector3f(0, 0, 1));
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const AABB result = TransformBoundingBoxCorners(box, rotation);
    ExpectNear(result.m_Center, Vector3f(0.0f, 0.0f, 1.0f));
    ExpectNear(result.m_Extent, Vector3f(2.0f * h, 2.0f * h, 1.0f));

    const MinMaxAABB minMax = TransformMinMaxAABB(MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), rotation);
    ExpectNear(minMax.m_Min, Vector3f(-2.0f * h, -2.0f * h, 0.0f));
    ExpectNear(minMax.m_Max, Vector3f(2.0f * h, 2.0f * h, 2.0f));
}

TEST(AABB, OverlapTests)
{
    struct Case
    {
        AABB a, b;
        bool strict, inclusive, contained;
    };
    const Vector3f one(1, 1, 1);
    const Case cases[] = {
        {AABB({0, 0, 0}, one), AABB({1, 1, 1}, one), true, true, false},
        // Faces touching on x only.
        {AABB({0, 0, 0}, one), AABB({2, 0, 0}, one), false, true, false},
        {AABB({0, 0, 0}, one), AABB({0, 0, 2.5f}, one), false, false, false},
        {AABB({0, 0, 0}, {0.5f, 0.5f, 0.5f}), AABB({0, 0, 0}, one), true, true, true},
        // Sharing a face from inside still counts as contained.
        {AABB({0.5f, 0, 0}, {0.5f, 1, 1}), AABB({0, 0, 0}, one), true, true, true},
        // Degenerate boxes of no size.
        {AABB({0, 0, 0}, {0, 0, 0}), AABB({0, 0, 0}, {0, 0, 0}), false, true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Intersects(c.a, c.b), c.strict);
        EXPECT_EQ(Intersects(c.b, c.a), c.strict);
        EXPECT_EQ(IntersectsInclusive(c.a, c.b), c.inclusive);
        EXPECT_EQ(IsContainedIn(c.a, c.b), c.contained);
        // The min-max form counts touching boxes like the inclusive test.
        const MinMaxAABB a(c.a.GetMin(), c.a.GetMax()), b(c.b.GetMin(), c.b.GetMax());
        EXPECT_EQ(Intersects(a, b), c.inclusive);
    }
    EXPECT_FALSE(IsContainedIn(AABB({0, 0, 0}, one), AABB({0, 0, 0}, {0.5f, 0.5f, 0.5f})));
}

TEST(AABB, IntersectionOfMinMaxBoxes)
{
    MinMaxAABB out(Vector3f(7, 7, 7), Vector3f(7, 7, 7));
    ASSERT_TRUE(Intersection(MinMaxAABB({0, 0, 0}, {2, 2, 2}), MinMaxAABB({1, -1, 2}, {3, 1, 5}), out));
    EXPECT_EQ(out.m_Min, Vector3f(1, 0, 2));
    EXPECT_EQ(out.m_Max, Vector3f(2, 1, 2));

    const MinMaxAABB untouched = out;
    EXPECT_FALSE(Intersection(MinMaxAABB({0, 0, 0}, {1, 1, 1}), MinMaxAABB({0, 1.5f, 0}, {1, 2, 1}), out));
    EXPECT_EQ(out.m_Min, untouched.m_Min);
    EXPECT_EQ(out.m_Max, untouched.m_Max);
}

TEST(AABB, SphereTests)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    EXPECT_EQ(SqrDistancePointAABB({0.5f, -1.0f, 2.0f}, box), 0.0f);
    EXPECT_EQ(SqrDistancePointAABB({3.0f, -4.0f, 0.0f}, box), 4.0f + 4.0f);
    EXPECT_EQ(SqrDistancePointAABB({-2.0f, 0.0f, 5.0f}, box), 1.0f + 4.0f);

    EXPECT_TRUE(IntersectSphereAABB({3.0f, 0.0f, 0.0f}, 2.5f, box));
    // Touching is not intersecting.
    EXPECT_FALSE(IntersectSphereAABB({3.0f, 0.0f, 0.0f}, 2.0f, box));
}

TEST(AABB, SphereAgainstTransformedBox)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        Matrix4x4f matrix;
        int type;
        Vector3f center;
        float radius;
        bool expected;
    };
    const Case cases[] = {
        {"translated, reached", Affine({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0}), 0, {12.5f, 0, 0}, 1.6f, true},
        {"translated, short", Affine({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0}), 0, {12.5f, 0, 0}, 1.4f, false},
        {"rotated, reached", Affine({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}), 0, {0, 2.5f, 0}, 1.6f, true},
        {"uniform x3, reached", Affine({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 0}), 1, {5, 0, 0}, 2.1f, true},
        {"uniform x3, short", Affine({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 0}), 1, {5, 0, 0}, 1.9f, false},
        {"non-uniform, reached", Affine({4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {5, 0, 0}, 1.1f, true},
        {"non-uniform, short", Affine({4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {5, 0, 0}, 0.9f, false},
        // Near the box's edge the distance combines both axes.
        {"non-uniform, edge", Affine({4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {5, 2, 0}, 1.3f, false},
        {"non-uniform, centre", Affine({4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {0.5f, 0, 0}, 1.0f, true},
        // Sheared: x = (1, 0, 0)·2, y = (1, 1, 0); the face normal of the y faces is (0, 1, 0).
        {"skewed, reached", Affine({2, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {0, 1.5f, 0}, 0.6f, true},
        {"skewed, short", Affine({2, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0}), 2, {0, 1.5f, 0}, 0.4f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectSphereTransformedAABB(box, c.matrix, c.type, c.center, c.radius), c.expected) << c.name;
}
} // namespace aabbtests
