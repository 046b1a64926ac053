#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
class TextureIdMapTest : public testing::Test
{
protected:
    void SetUp() override { CreateTextureIdMap(); }
    void TearDown() override { DestroyTextureIdMap(); }
    int values[16] = {};
};
} // namespace

TEST_F(TextureIdMapTest, UpdateInsertsOrReplacesAndRemoveAnswersWhetherTheIdWasThere)
{
    EXPECT_EQ(TextureIdMap::Find(11), nullptr);
    TextureIdMap::Update(11, &values[0]);
    TextureIdMap::Update(12, &values[1]);
    TextureIdMap::Update(11, &values[2]);
    EXPECT_EQ(TextureIdMap::Find(11), &values[2]);
    EXPECT_EQ(TextureIdMap::Find(12), &values[1]);
    EXPECT_TRUE(TextureIdMap::Remove(11));
    EXPECT_EQ(TextureIdMap::Find(11), nullptr);
    EXPECT_FALSE(TextureIdMap::Remove(11));
    EXPECT_FALSE(TextureIdMap::Remove(99));
    EXPECT_EQ(TextureIdMap::Find(12), &values[1]);
}

TEST_F(TextureIdMapTest, TheMarkerIdsAreNeverStored)
{
    for (int32_t marker : {-1, -2})
    {
        TextureIdMap::Update(marker, &values[0]);
        EXPECT_EQ(TextureIdMap::Find(marker), nullptr) << marker;
        EXPECT_FALSE(TextureIdMap::Remove(marker)) << marker;
    }
    TextureIdMap::Update(-3, &values[1]);
    EXPECT_EQ(TextureIdMap::Find(-3), &values[1]);
}

// Ids whose hashes pick the same group of the fresh 32-bucket table fill it and spill into the groups
// after it, so look-ups walk the sequence past a full group; removing some leaves deleted markers that
// later look-ups must step over.
TEST_F(TextureIdMapTest, CollidingIdsResolveAfterRemovalsOfOthers)
{
    constexpr size_t kColliding = 12;
    constexpr uint32_t kGroupMask = 32 / textureidmapdetail::kGroupSize - 1;
    static_assert(kColliding > textureidmapdetail::kGroupSize);
    std::vector<int32_t> colliding;
    const uint32_t group = TextureIdHash(100) & kGroupMask;
    for (int32_t id = 100; colliding.size() < kColliding + 1; ++id)
    {
        if ((TextureIdHash(static_cast<uint32_t>(id)) & kGroupMask) == group)
            colliding.push_back(id);
    }
    for (size_t i = 0; i < kColliding; ++i)
        TextureIdMap::Update(colliding[i], &values[i]);
    for (size_t i = 0; i < kColliding; ++i)
        EXPECT_EQ(TextureIdMap::Find(colliding[i]), &values[i]) << "id " << colliding[i];
    EXPECT_EQ(TextureIdMap::Find(colliding[kColliding]), nullptr);
    EXPECT_TRUE(TextureIdMap::Remove(colliding[0]));
    EXPECT_TRUE(TextureIdMap::Remove(colliding[2]));
    EXPECT_TRUE(TextureIdMap::Remove(colliding[5]));
    EXPECT_EQ(TextureIdMap::Find(colliding[1]), &values[1]);
    EXPECT_EQ(TextureIdMap::Find(colliding[3]), &values[3]);
    EXPECT_EQ(TextureIdMap::Find(colliding[11]), &values[11]);
    EXPECT_EQ(TextureIdMap::Find(colliding[0]), nullptr);
    EXPECT_EQ(TextureIdMap::Find(colliding[5]), nullptr);
    EXPECT_FALSE(TextureIdMap::Remove(colliding[kColliding]));
    TextureIdMap::Update(colliding[2], &values[13]);
    EXPECT_EQ(TextureIdMap::Find(colliding[2]), &values[13]);
    EXPECT_EQ(TextureIdMap::Find(colliding[11]), &values[11]);
}

// Thousands of ids take the table through several rebuilds; removals leave markers that later
// inserts reuse, and every id keeps answering with its own pointer throughout.
TEST_F(TextureIdMapTest, EntriesSurviveGrowthRemovalAndReinsertion)
{
    constexpr int32_t kCount = 5000;
    std::vector<int> slots(kCount);
    const auto expectAll = [&](const char* when, auto expected)
    {
        for (int32_t i = 0; i < kCount; ++i)
            ASSERT_EQ(TextureIdMap::Find(11 + i), expected(i)) << when << ", id " << 11 + i;
    };
    for (int32_t i = 0; i < kCount; ++i)
        TextureIdMap::Update(11 + i, &slots[i]);
    expectAll("after inserting", [&](int32_t i) -> void* { return &slots[i]; });
    for (int32_t i = 0; i < kCount; i += 2)
        ASSERT_TRUE(TextureIdMap::Remove(11 + i));
    expectAll("after removing the even ones", [&](int32_t i) -> void* { return i % 2 ? &slots[i] : nullptr; });
    for (int round = 0; round < 3; ++round)
    {
        for (int32_t i = 0; i < kCount; i += 2)
            TextureIdMap::Update(11 + i, &slots[kCount - 1 - i]);
        for (int32_t i = 0; i < kCount; i += 2)
            ASSERT_TRUE(TextureIdMap::Remove(11 + i));
    }
    for (int32_t i = 0; i < kCount; i += 2)
        TextureIdMap::Update(11 + i, &slots[kCount - 1 - i]);
    expectAll("after churn", [&](int32_t i) -> void* { return i % 2 ? &slots[i] : &slots[kCount - 1 - i]; });
}

TEST(TextureIdHash, IsTheSixStepIntegerHash)
{
    // Worked through the six add, shift and xor steps outside the engine.
    EXPECT_EQ(TextureIdHash(0), 0x6B4ED927u);
    EXPECT_EQ(TextureIdHash(11), 0x31B1C14Bu);
}
