#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Geometry/BoundingSphere.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/tests/GeometryTestUtilities.h"

namespace frustumtests
{
using geometrytests::Affine;
using geometrytests::ExpectNear;
using geometrytests::MatrixFromRows;

// A view frustum from the origin down -z, near 1 and far 3, 90° wide both ways.
void PerspectiveCorners(Vector3f corners[8])
{
    Matrix4x4f projection;
    projection.MakePerspective(90.0f, 1.0f, 1.0f, 3.0f);
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::InvertGeneral(projection, inverse));
    GetFrustumCorners(inverse, corners);
}

TEST(Frustum, CornersOfPerspective)
{
    Vector3f corners[8];
    PerspectiveCorners(corners);
    const Vector3f expected[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-3, -3, -3}, {3, -3, -3}, {3, 3, -3}, {-3, 3, -3}};
    for (int i = 0; i < 8; ++i)
        ExpectNear(corners[i], expected[i], 1e-4f);
}

TEST(Frustum, CornersOfAffineAndDegenerateMatrices)
{
    Vector3f corners[8];
    GetFrustumCorners(Affine({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {1, 1, 1}), corners);
    ExpectNear(corners[0], Vector3f(-1, -2, -3));
    ExpectNear(corners[6], Vector3f(3, 4, 5));

    const float zeroW[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}};
    GetFrustumCorners(MatrixFromRows(zeroW), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], Vector3f(0, 0, 0)) << i;

    // w = 1e-8·z stays within the tolerance at every corner.
    const float tinyW[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1e-8f, 0}};
    GetFrustumCorners(MatrixFromRows(tinyW), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], Vector3f(0, 0, 0)) << i;
}

TEST(Frustum, SliceCorners)
{
    Vector3f corners[8];
    PerspectiveCorners(corners);
    Vector3f slice[8];
    GetFrustumSliceCorners(corners, 0.5f, 1.0f, slice);
    for (int i = 0; i < 4; ++i)
    {
        ExpectNear(slice[i], (corners[i] + corners[i + 4]) * 0.5f);
        ExpectNear(slice[i + 4], corners[i + 4]);
    }
    GetFrustumSliceCorners(corners, 0.0f, 0.25f, slice);
    ExpectNear(slice[2], corners[2]);
    ExpectNear(slice[6], corners[2] * 0.75f + corners[6] * 0.25f);
}

TEST(Frustum, SpotPyramid)
{
    Vector3f pyramid[5];
    // A light at (1, 2, 3) looking along +x: its z axis is world x.
    const Matrix4x4f light = Affine({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {1, 2, 3});
    GetSpotPyramid(light, 4.0f, 2.0f, pyramid);
    ExpectNear(pyramid[0], Vector3f(1, 2, 3));
    ExpectNear(pyramid[1], Vector3f(5, 0, 5));
    ExpectNear(pyramid[2], Vector3f(5, 0, 1));
    ExpectNear(pyramid[3], Vector3f(5, 4, 1));
    ExpectNear(pyramid[4], Vector3f(5, 4, 5));
}

float FarthestCorner(const Vector3f corners[8], const Vector3f& center)
{
    float farthest = 0.0f;
    for (const int i : {0, 3, 5, 7})
        farthest = std::max(farthest, Magnitude(corners[i] - center));
    return farthest;
}

TEST(Frustum, BoundingSphereOfCorners)
{
    Vector3f center;
    float radius = 0.0f;

    // A long thin frustum: the far diagonal's sphere holds the near corners.
    Vector3f corners[8];
    PerspectiveCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = corners[i] * 0.01f;
    BoundingSphereOfCorners(corners, center, radius);
    ExpectNear(center, (corners[5] + corners[7]) * 0.5f);
    EXPECT_NEAR(radius, Magnitude(corners[5] - corners[7]) * 0.5f, 1e-5f);

    // A box: corners 0, 3, 5 and 7 of the box [-1, 1]³ in frustum order lie on its circumsphere.
    const Vector3f cube[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                              {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    BoundingSphereOfCorners(cube, center, radius);
    ExpectNear(center, Vector3f(0, 0, 0), 1e-5f);
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(FarthestCorner(cube, center), radius, 1e-5f);

    // Four corners in one plane: no circumsphere; the result still holds them.
    Vector3f flat[8];
    for (int i = 0; i < 8; ++i)
        flat[i] = Vector3f(cube[i].x, cube[i].y, 0.0f);
    flat[5] = Vector3f(5, 0, 0);
    flat[7] = Vector3f(-5, 1, 0);
    flat[0] = Vector3f(0, -5, 0);
    flat[3] = Vector3f(0, 5, 0);
    BoundingSphereOfCorners(flat, center, radius);
    ASSERT_TRUE(std::isfinite(radius));
    EXPECT_LE(FarthestCorner(flat, center), radius + 1e-5f);
}
} // namespace frustumtests
