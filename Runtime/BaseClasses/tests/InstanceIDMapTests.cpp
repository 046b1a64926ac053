#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "Runtime/BaseClasses/InstanceIDMap.h"

namespace
{
Object* Fake(intptr_t value)
{
    return reinterpret_cast<Object*>(value);
}

TEST(InstanceIDMap, AgreesWithAReferenceMapOverARandomSequence)
{
    InstanceIDMap map(32, kMemSTL);
    std::unordered_map<int32_t, Object*> reference;
    std::mt19937 random(1234);
    // A narrow key range makes erases, re-inserts, rebuilds and shrinks all frequent.
    std::uniform_int_distribution<int32_t> key(-3000, 3000);
    std::uniform_int_distribution<int> operation(0, 9);
    for (int step = 0; step < 200000; step++)
    {
        int32_t k = key(random);
        if (k == -1 || k == -2)
            k = 0;
        const int op = operation(random);
        if (op < 4)
        {
            Object** slot = map.FindOrInsert(k, Fake(step + 1));
            auto inserted = reference.emplace(k, Fake(step + 1));
            ASSERT_EQ(*slot, inserted.first->second) << "step " << step;
        }
        else if (op < 7)
        {
            ASSERT_EQ(map.Erase(k), reference.erase(k) == 1) << "step " << step;
        }
        else
        {
            Object** found = map.Find(k);
            auto expected = reference.find(k);
            ASSERT_EQ(found != nullptr, expected != reference.end()) << "step " << step;
            ASSERT_TRUE(found == nullptr || *found == expected->second) << "step " << step;
        }
        ASSERT_EQ(map.size(), reference.size());
    }
    size_t visited = 0;
    map.ForEach(
        [&](int32_t k, Object* value)
        {
            visited++;
            EXPECT_EQ(reference.at(k), value);
        });
    EXPECT_EQ(visited, reference.size());
}

TEST(InstanceIDMap, KeepsTheFirstObjectOfAKey)
{
    InstanceIDMap map(32, kMemSTL);
    map.FindOrInsert(-12, Fake(16));
    EXPECT_EQ(*map.FindOrInsert(-12, Fake(32)), Fake(16));
    EXPECT_FALSE(map.Erase(5));
    EXPECT_EQ(map.size(), 1u);
}

TEST(InstanceIDMap, GrowsAtHalfLoadAndShrinksOnTheInsertAfterErases)
{
    InstanceIDMap map(32, kMemSTL);
    for (int32_t i = 0; i < 16; i++)
        map.FindOrInsert(i * 2 + 10, Fake(16));
    EXPECT_EQ(map.bucket_count(), 32u);
    map.FindOrInsert(1000, Fake(16));
    EXPECT_EQ(map.bucket_count(), 64u);

    InstanceIDMap big(kInstanceIDMapInitialBuckets, kMemSTL);
    EXPECT_EQ(big.bucket_count(), 131072u);
    for (int32_t i = 0; i < 100; i++)
        big.FindOrInsert(i, Fake(16));
    for (int32_t i = 0; i < 99; i++)
        big.Erase(i);
    EXPECT_EQ(big.bucket_count(), 131072u);
    big.FindOrInsert(5000, Fake(16));
    EXPECT_EQ(big.bucket_count(), 32u);
    EXPECT_NE(big.Find(99), nullptr);
    EXPECT_NE(big.Find(5000), nullptr);
    EXPECT_EQ(big.Find(0), nullptr);
}
} // namespace
