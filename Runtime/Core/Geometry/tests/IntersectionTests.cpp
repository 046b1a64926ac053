#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/tests/GeometryTestUtilities.h"

namespace intersectiontests
{
using geometrytests::ExpectNear;

TEST(Intersection, RayPlane)
{
    const Plane ground(Vector3f(0, 1, 0), -2.0f);
    struct Case
    {
        Vector3f origin, direction;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {{0, 5, 0}, {0, -1, 0}, true, 3.0f},
        {{0, 5, 0}, {0, -2, 0}, true, 1.5f},
        {{0, -1, 0}, {0, 1, 0}, true, 3.0f},
        // Plane behind the ray.
        {{0, 5, 0}, {0, 1, 0}, false, -3.0f},
        // Origin on the plane: t = 0 is not a hit.
        {{0, 2, 0}, {0, -1, 0}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        float t = 99.0f;
        EXPECT_EQ(IntersectRayPlane(c.origin, c.direction, ground, t), c.hit);
        EXPECT_FLOAT_EQ(t, c.t);
    }
    float t = 99.0f;
    EXPECT_FALSE(IntersectRayPlane({0, 5, 0}, {1, 1e-7f, 0}, ground, t));
    EXPECT_EQ(t, 99.0f);
}

TEST(Intersection, SegmentPlane)
{
    const Plane plane(Vector3f(1, 0, 0), -1.0f);
    Vector3f point(9, 9, 9);
    EXPECT_TRUE(IntersectSegmentPlane({0, 0, 0}, {4, 4, 0}, plane, point));
    ExpectNear(point, Vector3f(1, 1, 0));
    // The end on the plane counts.
    EXPECT_TRUE(IntersectSegmentPlane({0, 0, 0}, {1, 2, 0}, plane, point));
    ExpectNear(point, Vector3f(1, 2, 0));
    // Both ends in front, both behind, parallel.
    point = Vector3f(9, 9, 9);
    EXPECT_FALSE(IntersectSegmentPlane({2, 0, 0}, {3, 0, 0}, plane, point));
    EXPECT_FALSE(IntersectSegmentPlane({-2, 0, 0}, {0, 0, 0}, plane, point));
    EXPECT_FALSE(IntersectSegmentPlane({0, 0, 0}, {0, 5, 0}, plane, point));
    EXPECT_EQ(point, Vector3f(9, 9, 9));
}

TEST(Intersection, RayTriangle)
{
    const Vector3f a(0, 0, 0), b(2, 0, 0), cornerC(0, 2, 0);
    struct Case
    {
        const char* name;
        Vector3f origin, direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {"inside", {0.5f, 0.5f, 5}, {0, 0, -1}, true, 5.0f},
        {"from behind", {0.5f, 0.5f, -2}, {0, 0, 1}, true, 2.0f},
        {"scaled direction", {0.5f, 0.5f, 5}, {0, 0, -2}, true, 2.5f},
        {"on a vertex", {0, 0, 1}, {0, 0, -1}, true, 1.0f},
        {"on the hypotenuse", {1, 1, 1}, {0, 0, -1}, true, 1.0f},
        {"outside the hypotenuse", {1.1f, 1, 1}, {0, 0, -1}, false, 0.0f},
        {"outside an edge", {-0.1f, 0.5f, 1}, {0, 0, -1}, false, 0.0f},
        {"triangle behind", {0.5f, 0.5f, 1}, {0, 0, 1}, false, 0.0f},
        {"parallel", {-1, 0.5f, 0}, {1, 0, 0}, false, 0.0f},
        {"origin on the triangle", {0.5f, 0.5f, 0}, {0, 0, 1}, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        float distance = -1.0f;
        EXPECT_EQ(IntersectRayTriangle(c.origin, c.direction, a, b, cornerC, distance), c.hit) << c.name;
        if (c.hit)
            EXPECT_NEAR(distance, c.distance, 1e-6f) << c.name;
        else
            EXPECT_EQ(distance, -1.0f) << c.name;
    }
    // A degenerate triangle has no area to hit.
    float distance = -1.0f;
    EXPECT_FALSE(IntersectRayTriangle({0.5f, 0, 1}, {0, 0, -1}, a, b, b * 0.5f, distance));
}

TEST(Intersection, TriangleArea)
{
    EXPECT_FLOAT_EQ(TriangleArea({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), 3.0f);
    EXPECT_FLOAT_EQ(TriangleArea({1, 1, 1}, {1, 1, 3}, {1, 5, 1}), 4.0f);
    EXPECT_EQ(TriangleArea({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0.0f);
}
} // namespace intersectiontests
