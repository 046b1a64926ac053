#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/UlpsComparison.h"

TEST(CompareApproximatelyUlps, SignsUlpsAndComponents)
{
    const float aboveOne = std::nextafter(1.0f, 2.0f);
    struct Case
    {
        Vector2f a, b;
        bool equal;
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, {-0.0f, 1.0f}, true},
        {{1.0f, 1.0f}, {aboveOne, 1.0f}, true},
        {{1.0f, 1.0f}, {-1.0f, 1.0f}, false},
        {{1e-40f, 0.0f}, {-1e-40f, 0.0f}, false},
        {{-2.0f, 3.0f}, {std::nextafter(-2.0f, -3.0f), 3.0f}, true},
        {{1.0f, 1.0f}, {1.0f, 1.0f + 11 * (aboveOne - 1.0f)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareApproximatelyUlps(c.a, c.b, 10), c.equal)
            << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
}
