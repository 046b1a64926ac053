#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/tests/RenderTargetRecordingDevice.h"
#include "Runtime/Testing/LogCapture.h"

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

// A pool of its own over the recording device; what it still holds is destroyed with it.
class TemporaryRenderTexturePoolTest : public RenderTargetDeviceTest
{
protected:
    void SetUp() override
    {
        RenderTargetDeviceTest::SetUp();
        DestroyTemporaryRenderTexturePool();
        pool = CreateTemporaryRenderTexturePool();
    }
    void TearDown() override
    {
        pool->Clear();
        DestroyTemporaryRenderTexturePool();
        RenderTargetDeviceTest::TearDown();
    }

    // A 24-bit depth buffer, colour format 0, no flags, default read-write mode, no VR usage.
    RenderTexture* Acquire(int width, int height, int antiAliasing = 1, uint32_t flags = 0)
    {
        return pool->Acquire(width, height, 2, 0, flags, 0, 0, antiAliasing);
    }

    Pool* pool = nullptr;
};

TEST_F(TemporaryRenderTexturePoolTest, AReleasedTextureIsLentAgainOnlyForTheSameDescription)
{
    RenderTexture* first = Acquire(256, 256);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 256x256");
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(first->GetHideFlags(), 61u);
    first->GetSettings().m_FilterMode = 2;
    pool->Release(first);

    EXPECT_EQ(Acquire(256, 256), first);
    EXPECT_EQ(pool->CreatedCount(), 1) << "no new TempBuffer";
    EXPECT_EQ(first->GetSettings().m_FilterMode, 1) << "the sampling settings are reset";
    EXPECT_EQ(first->GetSettings().m_WrapMode, 1);
    pool->Release(first);

    RenderTexture* multisampled = Acquire(256, 256, 2);
    ASSERT_NE(multisampled, nullptr);
    EXPECT_NE(multisampled, first);
    EXPECT_STREQ(multisampled->GetName(), "TempBuffer 2 256x256");
    EXPECT_EQ(multisampled->m_AntiAliasing, 2);
}

// A requester that keeps its own filter (the deferred targets sample by point) costs the device no sampling
// calls when the texture comes back to it as it left.
TEST_F(TemporaryRenderTexturePoolTest, ATextureLentAgainSamplesWithTheFilterAskedForAndReachesTheDeviceOnlyOnAChange)
{
    constexpr int32_t kPoint = 0;
    auto& samplings = device->samplingTextures;
    RenderTexture* texture = pool->Acquire(64, 64, 0, 0, 0, 0, 0, 1, kPoint);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kPoint);
    // The first lending again also clamps the new texture's wrap mode and drops its anisotropy.
    for (int round = 0; round < 2; ++round)
    {
        pool->Release(texture);
        samplings.clear();
        ASSERT_EQ(pool->Acquire(64, 64, 0, 0, 0, 0, 0, 1, kPoint), texture);
    }
    EXPECT_TRUE(samplings.empty()) << "handed back as it was lent";
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kPoint);
    pool->Release(texture);

    struct Case
    {
        const char* what;
        int32_t filterBefore;
        int32_t wrapBefore;
        int32_t filterAsked;
    };
    const Case cases[] = {{"another filter asked for", kPoint, 1, Pool::kBilinearFilter},
                          {"the previous user's filter", 2, 1, Pool::kBilinearFilter},
                          {"the previous user's wrap mode", Pool::kBilinearFilter, 0, Pool::kBilinearFilter}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(pool->Acquire(64, 64, 0, 0, 0, 0, 0, 1, kPoint), texture);
        texture->ApplyFilterMode(c.filterBefore);
        texture->SetWrapMode(c.wrapBefore);
        pool->Release(texture);
        samplings.clear();
        ASSERT_EQ(pool->Acquire(64, 64, 0, 0, 0, 0, 0, 1, c.filterAsked), texture) << c.what;
        EXPECT_FALSE(samplings.empty()) << c.what;
        EXPECT_EQ(texture->GetSettings().m_FilterMode, c.filterAsked) << c.what;
        EXPECT_EQ(texture->GetSettings().m_WrapMode, 1) << c.what;
        pool->Release(texture);
    }
}

TEST_F(TemporaryRenderTexturePoolTest, ASizeBelowOneTakesTheRenderingCamerasAndNegativeOnesDivideIt)
{
    EXPECT_EQ(Acquire(-2, 0), nullptr) << "no camera renders";
    SetCurrentCameraService(&camera);
    RenderTexture* texture = Acquire(-2, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_Width, 512);
    EXPECT_EQ(texture->m_Height, 768);
    EXPECT_STREQ(texture->GetName(), "TempBuffer 1 512x768");
}

TEST_F(TemporaryRenderTexturePoolTest, InvalidRequestsGetNothing)
{
    SetCurrentCameraService(&camera);
    struct Case
    {
        int width, height, antiAliasing;
        uint32_t flags;
        const char* what;
    };
    const Case cases[] = {
        {256, 256, 3, 0, "three samples"},
        {256, 256, 16, 0, "sixteen samples"},
        {100, 100, 1, Pool::kCube, "a cube of 100"},
        {128, 64, 1, Pool::kCube, "a cube not square"},
        {0, 128, 1, Pool::kCube, "a cube sized by the camera"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Acquire(c.width, c.height, c.antiAliasing, c.flags), nullptr) << c.what;
    EXPECT_EQ(pool->CreatedCount(), 0);
    EXPECT_NE(Acquire(128, 128, 1, Pool::kCube), nullptr);
}

TEST_F(TemporaryRenderTexturePoolTest, ReleasingATextureTwiceOrOneNotLentReportsIt)
{
    RenderTexture* texture = Acquire(64, 64);
    pool->Release(texture);
    LogCapture log;
    pool->Release(texture);
    pool->Release(&Make<RenderTexture>());
    pool->Release(nullptr);
    EXPECT_EQ(log.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2);
    EXPECT_EQ(pool->GetReleased().size(), 1u);
}

TEST_F(TemporaryRenderTexturePoolTest, AFreeTextureSurvivesFifteenUpdatesAndNotTheSixteenth)
{
    RenderTexture* texture = Acquire(64, 64);
    const int32_t id = texture->GetInstanceID();
    pool->Release(texture);
    for (int update = 1; update <= 15; update++)
        pool->Update(Pool::kMaxFreeAge);
    EXPECT_EQ(PPtr<RenderTexture>(id).Dereference(), texture);
    pool->Update(Pool::kMaxFreeAge);
    EXPECT_EQ(PPtr<RenderTexture>(id).Dereference(), nullptr);
    EXPECT_TRUE(pool->GetReleased().empty());
}

TEST_F(TemporaryRenderTexturePoolTest, ADiscardableTextureIsCreatedOnlyWhenFirstUsed)
{
    RenderTexture* texture = Acquire(64, 64, 1, Pool::kDiscardable);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsCreated());
    RenderTexture::SetActiveTarget(texture);
    EXPECT_TRUE(texture->IsCreated());
}

TEST_F(TemporaryRenderTexturePoolTest, ClearDestroysLentAndFreeTextures)
{
    const int32_t lent = Acquire(64, 64)->GetInstanceID();
    RenderTexture* freed = Acquire(32, 32);
    const int32_t freeId = freed->GetInstanceID();
    pool->Release(freed);
    pool->Clear();
    EXPECT_EQ(PPtr<RenderTexture>(lent).Dereference(), nullptr);
    EXPECT_EQ(PPtr<RenderTexture>(freeId).Dereference(), nullptr);
    EXPECT_TRUE(pool->GetLent().empty());
    EXPECT_TRUE(pool->GetReleased().empty());
}
} // namespace
