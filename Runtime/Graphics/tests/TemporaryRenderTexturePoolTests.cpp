#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace
{
using Pool = TemporaryRenderTexturePool;

TEST(TemporaryRenderTexturePoolLifetime, CreationMakesAnEmptyInstanceAndDestructionClearsIt)
{
    DestroyTemporaryRenderTexturePool();
    EXPECT_EQ(TemporaryRenderTexturePoolInstance(), nullptr);

    Pool* pool = CreateTemporaryRenderTexturePool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(TemporaryRenderTexturePoolInstance(), pool);
    EXPECT_TRUE(pool->GetReleased().empty());
    EXPECT_TRUE(pool->GetLent().empty());
    EXPECT_EQ(pool->CreatedCount(), 0);
    EXPECT_EQ(pool->Tick(), 0);

    DestroyTemporaryRenderTexturePool();
    EXPECT_EQ(TemporaryRenderTexturePoolInstance(), nullptr);
    DestroyTemporaryRenderTexturePool();
    EXPECT_EQ(TemporaryRenderTexturePoolInstance(), nullptr);
}

// The block pools hand out the most recently returned blocks first: a second pool filled like the first
// takes exactly the first one's blocks only when destroying the first gave every entry and node back.
TEST(TemporaryRenderTexturePoolLifetime, DestructionReturnsEveryEntryToItsBlockPoolAndKeepsTheTextures)
{
    RenderTexture* texture = objecttransfertests::ProduceNew<RenderTexture>();
    const int32_t id = texture->GetInstanceID();
    // More than one chunk of either kind.
    constexpr int kEntries = 1500;
    std::set<const void*> blocks[2];
    for (int round = 0; round < 2; round++)
    {
        Pool* pool = CreateTemporaryRenderTexturePool();
        std::set<const void*> used;
        for (int i = 0; i < kEntries; i++)
        {
            TemporaryRenderTextureDesc desc;
            desc.width = i;
            pool->GetReleased().push_back(Pool::ReleasedEntry{desc, PPtr<RenderTexture>(id), i});
            used.insert(&pool->GetReleased().back());
            used.insert(&*pool->GetLent().emplace(i, desc).first);
        }
        ASSERT_EQ(used.size(), 2u * kEntries);
        blocks[round] = std::move(used);
        DestroyTemporaryRenderTexturePool();
    }
    EXPECT_TRUE(blocks[0] == blocks[1]);
    EXPECT_EQ(PPtr<RenderTexture>(id).Dereference(), texture);
    Object::DestroyAndFree(texture);
}
} // namespace
