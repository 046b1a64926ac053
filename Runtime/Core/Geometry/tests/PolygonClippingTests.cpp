#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/LightHull.h"
#include "Runtime/Core/Geometry/PolygonClipping.h"
#include "Runtime/Core/Geometry/tests/GeometryTestUtilities.h"

namespace polygonclippingtests
{
using geometrytests::Affine;
using geometrytests::ExpectNear;

const Vector3f kTriangle[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};

TEST(GeometryPolygonClipping, ClipByPlane)
{
    Vector3f out[6];
    Vector3f extra[3];
    int outCount = -1, extraCount = 0;

    EXPECT_FALSE(ClipPolygonByPlane(3, kTriangle, Plane({1, 0, 0}, -5), outCount, out, extraCount, extra));
    EXPECT_EQ(outCount, 0);
    EXPECT_EQ(extraCount, 0);

    // Wholly in front: the same vertices, starting from the second (each edge emits its end).
    ASSERT_TRUE(ClipPolygonByPlane(3, kTriangle, Plane({1, 0, 0}, 5), outCount, out, extraCount, extra));
    ASSERT_EQ(outCount, 3);
    EXPECT_EQ(out[0], kTriangle[1]);
    EXPECT_EQ(out[1], kTriangle[2]);
    EXPECT_EQ(out[2], kTriangle[0]);
    EXPECT_EQ(extraCount, 0);

    // Keep x >= 1: one vertex in front, two crossings appended to the extra points.
    ASSERT_TRUE(ClipPolygonByPlane(3, kTriangle, Plane({1, 0, 0}, -1), outCount, out, extraCount, extra));
    ASSERT_EQ(outCount, 3);
    ExpectNear(out[0], Vector3f(1, 0, 0));
    ExpectNear(out[1], Vector3f(2, 0, 0));
    ExpectNear(out[2], Vector3f(1, 1, 0));
    ASSERT_EQ(extraCount, 2);
    ExpectNear(extra[0], Vector3f(1, 0, 0));
    ExpectNear(extra[1], Vector3f(1, 1, 0));

    EXPECT_FALSE(ClipPolygonByPlane(2, kTriangle, Plane({1, 0, 0}, 5), outCount, out, extraCount, extra));
    EXPECT_EQ(outCount, 0);
}

TEST(GeometryPolygonClipping, VertexOnThePlaneStaysInside)
{
    Vector3f out[6];
    Vector3f extra[3];
    int outCount = 0, extraCount = 0;
    // x <= 0 keeps only the edge x = 0; vertex 0 and 2 lie on the plane.
    ASSERT_TRUE(ClipPolygonByPlane(3, kTriangle, Plane({-1, 0, 0}, 0), outCount, out, extraCount, extra));
    for (int i = 0; i < outCount; ++i)
        EXPECT_EQ(out[i].x, 0.0f) << i;
}

TEST(GeometryPolygonClipping, ProjectedBoxStaysOnScreen)
{
    const Vector3f quads[8] = {{-5, -5, 1},     {5, -5, 1},      {5, 5, 1},       {-5, 5, 1},
                               {0.2f, 0.1f, 1}, {0.4f, 0.1f, 1}, {0.4f, 0.3f, 1}, {0.2f, 0.3f, 1}};
    const Matrix4x4f identity = Affine({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    MinMaxAABB box;

    const int both[2] = {4, 4};
    ProjectClippedPolygons(quads, both, 2, Plane({0, 0, 1}, 0), identity, box);
    EXPECT_EQ(box.m_Min, Vector3f(-1, -1, 1));
    EXPECT_EQ(box.m_Max, Vector3f(1, 1, 1));

    // Only the second quad; the first is skipped by its count, then the plane x >= 0.3 cuts the second.
    const int second[2] = {4, 4};
    ProjectClippedPolygons(quads, second, 2, Plane({1, 0, 0}, -0.3f), identity, box);
    ExpectNear(box.m_Min, Vector3f(0.3f, -1.0f, 1));
    ExpectNear(box.m_Max, Vector3f(1.0f, 1.0f, 1));

    ProjectClippedPolygons(quads + 4, second, 1, Plane({1, 0, 0}, -0.3f), identity, box);
    ExpectNear(box.m_Min, Vector3f(0.3f, 0.1f, 1));
    ExpectNear(box.m_Max, Vector3f(0.4f, 0.3f, 1));

    // Everything clipped away: the box is empty.
    ProjectClippedPolygons(quads, both, 2, Plane({0, 0, -1}, 0), identity, box);
    EXPECT_GT(box.m_Min.x, box.m_Max.x);
    EXPECT_GT(box.m_Min.z, box.m_Max.z);
}

const Vector3f kCubeFrustum[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

TEST(GeometryLightHull, MissingTheSceneLeavesPointsAlone)
{
    dynamic_array<Vector3f> points(kMemDefault);
    points.push_back(Vector3f(7, 7, 7));
    CalculateLightHull(kCubeFrustum, Vector3f(0, -1, 0), MinMaxAABB({10, 10, 10}, {11, 11, 11}), points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Vector3f(7, 7, 7));
}

TEST(GeometryLightHull, PointsLieInTheSceneAndReachTowardsTheLight)
{
    // The scene box takes the frustum's top half and reaches higher up, towards the light.
    const MinMaxAABB scene({-2, 0, -2}, {2, 5, 2});
    dynamic_array<Vector3f> points(kMemDefault);
    points.push_back(Vector3f(7, 7, 7));
    CalculateLightHull(kCubeFrustum, Vector3f(0, -1, 0), scene, points);
    ASSERT_GT(points.size(), 1u);
    EXPECT_EQ(points[0], Vector3f(7, 7, 7));

    bool reachesTop = false, reachesMiddle = false;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const Vector3f& p = points[i];
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 5.0f + 1e-5f);
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(p.z), 1.0f + 1e-5f);
        reachesTop |= std::abs(p.y - 5.0f) < 1e-5f;
        reachesMiddle |= std::abs(p.y) < 1e-5f;
    }
    EXPECT_TRUE(reachesTop);
    EXPECT_TRUE(reachesMiddle);
    // Every hull vertex is followed by its exit point straight above it.
    EXPECT_EQ((points.size() - 1) % 2, 0u);
    for (size_t i = 1; i + 1 < points.size(); i += 2)
    {
        EXPECT_NEAR(points[i + 1].x, points[i].x, 1e-5f);
        EXPECT_NEAR(points[i + 1].z, points[i].z, 1e-5f);
        EXPECT_NEAR(points[i + 1].y, 5.0f, 1e-5f);
    }
}
} // namespace polygonclippingtests
