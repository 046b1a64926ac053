#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/ParticleSystem/Values/SolveCubic.h"

TEST(SolveCubic, FindsTheExactRealRootsOfCubicsQuadraticsAndLines)
{
    struct Case
    {
        float a, b, c, d;
        std::vector<float> roots;
        float tolerance;
    };
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}, 1e-5f},     // (x − 1)(x − 2)(x − 3)
        {2, -3, -11, 6, {-2, 0.5f, 3}, 1e-5f}, // 2(x + 2)(x − 0.5)(x − 3)
        {1, -2, 1, -2, {2}, 1e-5f},            // (x − 2)(x² + 1)
        {1, 0, -3, 2, {-2, 1, 1}, 1e-3f},      // (x − 1)²(x + 2)
        {1, -3, 3, -1, {1, 1, 1}, 1e-3f},      // (x − 1)³: the reduced form vanishes
        {-0.5f, 0, 0, 4, {2}, 1e-5f},          // −0.5(x³ − 8)
        {0.00001f, 1, -3, 2, {1, 2}, 1e-3f},   // a negligible cubic term
        {0, 0, 2, -4, {2}, 0},                 // a line
        {0, 1, 0, 1, {}, 0},                   // no real root
        {0, 0, 0, 1, {}, 0},                   // no unknown at all
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int count = SolveCubic(c.a, c.b, c.c, c.d, roots);
        ASSERT_EQ(count, int(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
        std::sort(roots, roots + count);
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(roots[i], c.roots[i], c.tolerance) << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}
