#include <gtest/gtest.h>

#include <limits>

#include "Runtime/ParticleSystem/Modules/ParticleCollisionCache.h"

namespace
{
using Cache = ParticleCollisionCache;

CachedParticleContact Contact(int32_t id)
{
    return {Vector3f(0, 1, 0), Vector3f(float(id), 0, 0), id, id + 1};
}
} // namespace

TEST(ParticleCollisionCache, SegmentsShareAKeyWithinACellFourTimesTallerInYAndWithOneDominantDirection)
{
    const Vector3f down(0.1f, -1, 0.2f);
    const uint64_t key = Cache::Key(Vector3f(0.1f, 0.1f, 0.1f), down, 0.5f);
    EXPECT_EQ(Cache::Key(Vector3f(0.49f, 1.99f, 0.4f), down, 0.5f), key);
    EXPECT_EQ(Cache::Key(Vector3f(0.2f, 0.2f, 0.2f), Vector3f(0, -3, 0), 0.5f), key);
    struct Case
    {
        Vector3f start, direction;
    };
    const Case others[] = {
        {{0.1f, 2.01f, 0.1f}, down},        {{0.51f, 0.1f, 0.1f}, down},      {{0.1f, 0.1f, -0.01f}, down},
        {{0.1f, 0.1f, 0.1f}, {0, 1, 0}},    {{0.1f, 0.1f, 0.1f}, {1, 0, 0}},  {{0.1f, 0.1f, 0.1f}, {-1, 0, 0}},
        {{0.1f, 0.1f, 0.1f}, {0, 0.1f, 1}}, {{0.1f, 0.1f, 0.1f}, {0, 0, -1}},
    };
    for (const Case& c : others)
        EXPECT_NE(Cache::Key(c.start, c.direction, 0.5f), key) << c.start.x << " " << c.start.y << " " << c.start.z;
}

TEST(ParticleCollisionCache, ExtremeCoordinatesAndVoxelSizesStillGiveKeys)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Far cells saturate rather than overflow; a degenerate size falls back to the smallest voxel.
    EXPECT_EQ(Cache::Key(Vector3f(1e30f, 0, 0), Vector3f(1, 0, 0), 0.5f),
              Cache::Key(Vector3f(inf, 0, 0), Vector3f(1, 0, 0), 0.5f));
    EXPECT_NE(Cache::Key(Vector3f(1e30f, 0, 0), Vector3f(1, 0, 0), 0.5f),
              Cache::Key(Vector3f(-1e30f, 0, 0), Vector3f(1, 0, 0), 0.5f));
    EXPECT_EQ(Cache::Key(Vector3f(0.005f, 0, 0), Vector3f(1, 0, 0), 0),
              Cache::Key(Vector3f(0.005f, 0, 0), Vector3f(1, 0, 0), 0.01f));
    EXPECT_EQ(Cache::Key(Vector3f(0.015f, 0, 0), Vector3f(1, 0, 0), nan),
              Cache::Key(Vector3f(0.015f, 0, 0), Vector3f(1, 0, 0), 0.01f));
}

TEST(ParticleCollisionCache, InsertsReplaceByKeyAndSurviveGrowth)
{
    Cache cache;
    CachedParticleContact found;
    EXPECT_FALSE(cache.Lookup(7, 0, found));
    cache.Insert(7, Contact(1), 0);
    cache.Insert(7, Contact(2), 0);
    EXPECT_EQ(cache.GetCount(), 1u);
    ASSERT_TRUE(cache.Lookup(7, 0, found));
    EXPECT_EQ(found.colliderInstanceID, 2);
    EXPECT_EQ(found.bodyInstanceID, 3);
    EXPECT_EQ(found.point, Vector3f(2, 0, 0));
    // Keys that collide in the low bits probe past each other through every doubling.
    for (int32_t i = 0; i < 1000; ++i)
        cache.Insert(uint64_t(i) << 20, Contact(i), 0);
    for (int32_t i = 0; i < 1000; ++i)
    {
        ASSERT_TRUE(cache.Lookup(uint64_t(i) << 20, 0, found)) << i;
        EXPECT_EQ(found.colliderInstanceID, i);
    }
    EXPECT_TRUE(cache.Lookup(7, 0, found));
}

TEST(ParticleCollisionCache, ContactsAgeOutAndAFullCacheStartsOver)
{
    Cache cache;
    CachedParticleContact found;
    cache.Insert(1, Contact(1), 10);
    EXPECT_TRUE(cache.Lookup(1, 10 + Cache::kLifetime - 1, found));
    EXPECT_FALSE(cache.Lookup(1, 10 + Cache::kLifetime, found));
    cache.Insert(1, Contact(1), 50);
    EXPECT_TRUE(cache.Lookup(1, 50, found)) << "a fresh insert renews the contact";

    for (uint64_t key = 2; cache.GetCount() < Cache::kMaxContacts; ++key)
        cache.Insert(key, Contact(0), 50);
    cache.Insert(1, Contact(5), 50);
    EXPECT_EQ(cache.GetCount(), Cache::kMaxContacts) << "a known key is replaced in place";
    cache.Insert(~uint64_t(0), Contact(9), 50);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_FALSE(cache.Lookup(1, 50, found));
    EXPECT_TRUE(cache.Lookup(~uint64_t(0), 50, found));
}
