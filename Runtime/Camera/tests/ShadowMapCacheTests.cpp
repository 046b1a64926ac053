#include <gtest/gtest.h>

#include "Runtime/Camera/Lighting/ShadowMapCache.h"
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
} // namespace
