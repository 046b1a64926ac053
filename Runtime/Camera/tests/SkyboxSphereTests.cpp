#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/Rendering/SkyboxSphere.h"

namespace
{
bool Above(const Vector3f* t, float limit)
{
    return std::fabs(t[0].y) > limit || std::fabs(t[1].y) > limit || std::fabs(t[2].y) > limit;
}

size_t CountAbove(const dynamic_array<Vector3f>& triangles, float limit)
{
    size_t count = 0;
    for (size_t i = 0; i < triangles.size(); i += 3)
        count += Above(&triangles[i], limit) ? 1 : 0;
    return count;
}
} // namespace

TEST(SkyboxSphere, ThreeUniformPassesMakeFiveHundredTwelveTrianglesAndTheHorizonIsRefinedTwice)
{
    const dynamic_array<Vector3f> sphere = BuildSkyboxSphere();
    dynamic_array<Vector3f> uniform = SkyboxOctahedron();
    for (int i = 0; i < 3; ++i)
        uniform = SubdivideSkyboxSphere(uniform);
    EXPECT_EQ(uniform.size(), 512u * 3u);

    const dynamic_array<Vector3f> first = RefineSkyboxSphere(uniform, 0.5f);
    // A triangle reaching above the limit stays; every other becomes three.
    const size_t kept = CountAbove(uniform, 0.5f);
    EXPECT_EQ(first.size() / 3, kept + 3 * (512 - kept));
    const dynamic_array<Vector3f> second = RefineSkyboxSphere(first, 0.25f);
    const size_t keptSecond = CountAbove(first, 0.25f);
    EXPECT_EQ(second.size() / 3, keptSecond + 3 * (first.size() / 3 - keptSecond));
    ASSERT_EQ(second.size(), sphere.size());
    for (size_t i = 0; i < sphere.size(); ++i)
    {
        EXPECT_NEAR(Magnitude(sphere[i]), 1.0f, 1e-5f) << i;
        EXPECT_EQ(sphere[i], second[i]) << i;
    }
}

TEST(SkyboxSphere, RefinementCutsAlongTheFlattestEdgeAndTheShorterDiagonal)
{
    // Flattest edge (a, b); the apex c is far below.
    const Vector3f a = Normalize(Vector3f(1.0f, 0.1f, 0.0f));
    const Vector3f b = Normalize(Vector3f(0.0f, 0.1f, 1.0f));
    const Vector3f c = Normalize(Vector3f(1.0f, -0.2f, 1.0f));
    dynamic_array<Vector3f> one(kMemTempAlloc);
    for (const Vector3f& v : {a, b, c})
        one.push_back(v);
    const dynamic_array<Vector3f> out = RefineSkyboxSphere(one, 0.5f);
    ASSERT_EQ(out.size(), 9u);
    const Vector3f m = Normalize((c + a) * 0.5f);
    const Vector3f w = Normalize((c + b) * 0.5f);
    EXPECT_EQ(out[0], c);
    EXPECT_EQ(out[1], m);
    EXPECT_EQ(out[2], w);
    const bool alongMQ = SqrMagnitude(w - a) > SqrMagnitude(m - b);
    const Vector3f expected[6] = {alongMQ ? m : w, alongMQ ? a : m, alongMQ ? b : a,
                                  alongMQ ? w : w, alongMQ ? m : a, alongMQ ? b : b};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[3 + i], expected[i]) << i;
    // Reaching above the limit leaves it whole.
    EXPECT_EQ(RefineSkyboxSphere(one, 0.12f).size(), 3u);
}
