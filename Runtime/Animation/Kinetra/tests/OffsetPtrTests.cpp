#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Animation/Kinetra/InPlaceAllocator.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"

namespace offsetptrtests
{
struct Leaf
{
    float value;
};

struct Root
{
    BlobArray<int32_t> numbers;
    OffsetPtr<Leaf> leaf;
    BlobArray<float> nothing;
};

// A root, its array and its leaf carved from one block in order.
Root* Build(kinetra::memory::Allocator& allocator)
{
    Root* root = new (allocator.Allocate(sizeof(Root), 8)) Root();
    int32_t* numbers = static_cast<int32_t*>(allocator.Allocate(3 * sizeof(int32_t), 4));
    for (int i = 0; i < 3; ++i)
        numbers[i] = 10 * (i + 1);
    root->numbers.Assign(numbers, 3);
    Leaf* leaf = new (allocator.Allocate(sizeof(Leaf), 4)) Leaf{2.5f};
    root->leaf.Set(leaf);
    root->nothing.Assign(static_cast<float*>(allocator.Allocate(0, 4)), 0);
    return root;
}
} // namespace offsetptrtests

using namespace offsetptrtests;

TEST(OffsetPtr, StructureCopiedToAnotherBlockReadsTheSame)
{
    alignas(16) uint8_t source[128] = {};
    alignas(16) uint8_t copy[128] = {};
    kinetra::memory::InPlaceAllocator allocator(source, sizeof(source));
    Build(allocator);
    std::memcpy(copy, source, sizeof(source));
    std::memset(source, 0, sizeof(source));

    const Root* root = reinterpret_cast<const Root*>(copy);
    ASSERT_EQ(root->numbers.size(), 3u);
    EXPECT_GE(reinterpret_cast<const uint8_t*>(root->numbers.data()), copy);
    EXPECT_LT(reinterpret_cast<const uint8_t*>(root->numbers.data()), copy + sizeof(copy));
    EXPECT_EQ(root->numbers[0], 10);
    EXPECT_EQ(root->numbers[2], 30);
    EXPECT_EQ(root->leaf->value, 2.5f);
}

TEST(OffsetPtr, NullAndEmptyArraysStoreZero)
{
    alignas(16) uint8_t block[128] = {};
    kinetra::memory::InPlaceAllocator allocator(block, sizeof(block));
    Root* root = Build(allocator);
    EXPECT_EQ(root->nothing.size(), 0u);
    EXPECT_TRUE(root->nothing.m_Data.IsNull());
    int64_t stored;
    std::memcpy(&stored, &root->nothing.m_Data, sizeof(stored));
    EXPECT_EQ(stored, 0);

    // Pointing a field at itself cannot be told from null.
    struct Node
    {
        OffsetPtr<Node> next;
    } node;
    node.next.Set(&node);
    EXPECT_TRUE(node.next.IsNull());
    root->leaf.Set(nullptr);
    EXPECT_EQ(root->leaf.Get(), nullptr);
}
