#include <gtest/gtest.h>

#include "Runtime/Graphics/Renderer/Barycentric.h"

namespace
{
TEST(BarycentricTest, WeightsOfTheCornersAndOfAPointInside)
{
    struct Case
    {
        Vector3f a, b, c, p;
        Vector3f expected;
    };
    const Vector3f o(0.0f, 0.0f, 0.0f), x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    const Case cases[] = {
        {o, x, y, o, Vector3f(1.0f, 0.0f, 0.0f)},
        {o, x, y, Vector3f(0.25f, 0.25f, 0.0f), Vector3f(0.5f, 0.25f, 0.25f)},
        // Triangles that face along x and along y are solved in the planes they cover.
        {o, y, z, Vector3f(0.0f, 0.25f, 0.5f), Vector3f(0.25f, 0.25f, 0.5f)},
        {o, z, x, Vector3f(0.5f, 0.0f, 0.5f), Vector3f(0.0f, 0.5f, 0.5f)},
        // A slanted triangle, its point lifted off the plane: the projection drops the lift along z.
        {o, Vector3f(2.0f, 0.0f, 1.0f), Vector3f(0.0f, 2.0f, 1.0f), Vector3f(1.0f, 0.5f, 3.0f),
         Vector3f(0.25f, 0.5f, 0.25f)},
    };
    for (const Case& c : cases)
    {
        const Vector3f w = ComputeBarycentric(c.a, c.b, c.c, c.p);
        EXPECT_FLOAT_EQ(w.x, c.expected.x);
        EXPECT_FLOAT_EQ(w.y, c.expected.y);
        EXPECT_FLOAT_EQ(w.z, c.expected.z);
    }
}
} // namespace
