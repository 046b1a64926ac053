#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/CollisionPlaneCache.h"

namespace
{
TEST(CollisionPlaneCache, DirectionCodeTakesTheDominantAxis)
{
    struct Case
    {
        Vector3f direction;
        uint32_t code;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1}, {{1, 1, 0}, 0},  {{0, -2, 2}, 3}, {{-3, 1, 1}, 1},
        {{0, 5, 1}, 2}, {{0, 1, -4}, 5}, {{0, 0, 2}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollisionPlaneCache::DirectionCode(c.direction), c.code)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
}

TEST(CollisionPlaneCache, VerticalCellsAreFourTimesAsTall)
{
    const Vector3f up(0, 1, 0);
    const uint64_t low = CollisionPlaneCache::ComputeKey(Vector3f(0, 0.5f, 0), up, 1.0f);
    EXPECT_EQ(CollisionPlaneCache::ComputeKey(Vector3f(0, 3.9f, 0), up, 1.0f), low);
    EXPECT_NE(CollisionPlaneCache::ComputeKey(Vector3f(0, 4.0f, 0), up, 1.0f), low);
    EXPECT_NE(CollisionPlaneCache::ComputeKey(Vector3f(0, 0.5f, 0), Vector3f(0, -1, 0), 1.0f), low);
}

TEST(CollisionPlaneCache, StoresOverwritesAndFindsAcrossGrowth)
{
    CollisionPlaneCache cache;
    const Vector3f forward(1, 0, 0);
    for (int i = 0; i < 100; i++)
        ASSERT_TRUE(cache.Store(Vector3f(static_cast<float>(i), 0, 0), forward, Vector3f(1, 2, 3), Vector3f(0, 1, 0), i,
                                -i, 1.0f));
    EXPECT_EQ(cache.GetCount(), 100u);
    EXPECT_GE(cache.GetBucketCount(), 256u);
    ASSERT_TRUE(cache.Store(Vector3f(7.5f, 0, 0), forward, Vector3f(9, 9, 9), Vector3f(0, 0, 1), 70, 71, 1.0f));
    EXPECT_EQ(cache.GetCount(), 100u) << "the same cell and direction overwrite";

    Vector3f point, normal;
    int32_t a = 0, b = 0;
    ASSERT_TRUE(cache.Find(Vector3f(7.1f, 0.2f, 0.3f), forward, 1.0f, point, normal, a, b));
    EXPECT_EQ(point.x, 9.0f);
    EXPECT_EQ(normal.z, 1.0f);
    EXPECT_EQ(a, 70);
    EXPECT_EQ(b, 71);
    ASSERT_TRUE(cache.Find(Vector3f(42.0f, 0, 0), forward, 1.0f, point, normal, a, b));
    EXPECT_EQ(a, 42);
    EXPECT_FALSE(cache.Find(Vector3f(42.0f, 0, 0), Vector3f(-1, 0, 0), 1.0f, point, normal, a, b));
    EXPECT_FALSE(cache.Find(Vector3f(500.0f, 0, 0), forward, 1.0f, point, normal, a, b));
}
} // namespace
