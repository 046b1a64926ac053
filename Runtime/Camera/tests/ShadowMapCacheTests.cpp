#include <gtest/gtest.h>

#include "Runtime/Camera/Lighting/ShadowMapCache.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace
{
TEST(ShadowMapCacheTest, KeepsTheFirstMapOfALightAndGivesEveryOtherBack)
{
    const bool ownPool = TemporaryRenderTexturePoolInstance() == nullptr;
    if (ownPool)
        CreateTemporaryRenderTexturePool();
    TemporaryRenderTexturePool& pool = *TemporaryRenderTexturePoolInstance();
    {
        ShadowMapCache cache;
        CachedShadowMap first;
        first.shadowMap = pool.Acquire(16, 16, 0, 0, 0, 0, 0, 1);
        first.cascadeCount = 1;
        CachedShadowMap second;
        second.shadowMap = pool.Acquire(16, 16, 0, 0, 0, 0, 0, 1);
        ASSERT_NE(first.shadowMap, nullptr);
        ASSERT_NE(second.shadowMap, nullptr);
        cache.Insert(7, first);
        cache.Insert(7, second);
        ASSERT_NE(cache.Find(7), nullptr);
        EXPECT_EQ(cache.Find(7)->shadowMap, first.shadowMap);
        EXPECT_EQ(cache.Find(8), nullptr);
        EXPECT_EQ(pool.GetLent().size(), 1u);
        cache.Clear();
        EXPECT_TRUE(cache.IsEmpty());
        EXPECT_TRUE(pool.GetLent().empty());
        EXPECT_EQ(pool.GetReleased().size(), 2u);
    }
    pool.Clear();
    if (ownPool)
        DestroyTemporaryRenderTexturePool();
}

// A camera caches the same lights' maps render after render: after the first, the cache allocates
// nothing for them.
TEST(ShadowMapCacheTest, RendersOfTheSameLightsReuseTheCachesRoom)
{
    ShadowMapCache cache;
    const auto render = [&cache]
    {
        for (int32_t light : {3, 9, 4})
        {
            CachedShadowMap entry;
            entry.cascadeCount = light;
            cache.Insert(light, entry);
        }
        EXPECT_EQ(cache.Find(9)->cascadeCount, 9);
        cache.Clear();
    };
    render();
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 5; ++i)
        render();
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    EXPECT_TRUE(cache.IsEmpty());
}
} // namespace
