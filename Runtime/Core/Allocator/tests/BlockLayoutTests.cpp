#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BlockLayout.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace blocklayouttests
{
struct Node
{
    int32_t value;
    float* weights;
};
} // namespace blocklayouttests

TEST(MemoryPoolBlockLayout, PlacesArraysOnTheirAlignmentAndFillsThePointers)
{
    BlockLayout layout;
    EXPECT_EQ(layout.GetAlignment(), 4);
    float* floats = nullptr;
    void** pointers = nullptr;
    EXPECT_EQ(layout.AddArray(reinterpret_cast<uintptr_t>(&floats), BlockLayout::kNoParent, sizeof(float), 3, 4), 0);
    EXPECT_EQ(layout.AddArray(reinterpret_cast<uintptr_t>(&pointers), BlockLayout::kNoParent, sizeof(void*), 2, 8), 1);
    EXPECT_EQ(layout.GetTotalSize(), 32u);
    EXPECT_EQ(layout.GetAlignment(), 8);

    char* block = static_cast<char*>(layout.Allocate(kMemDefault));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<char*>(floats), block);
    EXPECT_EQ(reinterpret_cast<char*>(pointers), block + 16);
    FreeWithLabel(block, kMemDefault);
}

TEST(MemoryPoolBlockLayout, APointerInsideAParentArrayIsFilledInTheNewBlock)
{
    using blocklayouttests::Node;
    BlockLayout layout;
    Node* nodes = nullptr;
    const int32_t parent =
        layout.AddArray(reinterpret_cast<uintptr_t>(&nodes), BlockLayout::kNoParent, sizeof(Node), 2, alignof(Node));
    // The second node's weights pointer, by its offset inside the node array.
    const uintptr_t offset = sizeof(Node) + offsetof(Node, weights);
    layout.AddArray(offset, parent, sizeof(float), 5, alignof(float));
    EXPECT_EQ(layout.GetTotalSize(), 2 * sizeof(Node) + 5 * sizeof(float));

    char* block = static_cast<char*>(layout.Allocate(kMemDefault));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(reinterpret_cast<char*>(nodes), block);
    EXPECT_EQ(reinterpret_cast<char*>(nodes[1].weights), block + 2 * sizeof(Node));
    FreeWithLabel(block, kMemDefault);
}

// Made with room for its arrays, a layout allocates its list once and then the block.
TEST(MemoryPoolBlockLayout, WithRoomForItsArraysALayoutAllocatesItsListOnceAndTheBlock)
{
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    BlockLayout layout(6);
    int32_t* arrays[6] = {};
    for (int32_t*& array : arrays)
        layout.AddArray(reinterpret_cast<uintptr_t>(&array), BlockLayout::kNoParent, sizeof(int32_t), 4, 4);
    void* block = layout.Allocate(kMemDefault);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount() - before, 2u) << "the list's room and the block";
    EXPECT_EQ(reinterpret_cast<char*>(arrays[5]), static_cast<char*>(block) + 5 * 4 * sizeof(int32_t));
    FreeWithLabel(block, kMemDefault);
}

TEST(MemoryPoolBlockLayout, RefusesArraysThatWouldWriteOutsideTheBlock)
{
    struct Case
    {
        const char* what;
        int32_t parent;
        uintptr_t address;
        size_t elementSize;
        size_t count;
        size_t alignment;
    };
    void* target = nullptr;
    const uintptr_t absolute = reinterpret_cast<uintptr_t>(&target);
    const Case cases[] = {
        {"parent that does not exist yet", 1, 0, 4, 1, 4},
        {"negative parent other than none", -2, 0, 4, 1, 4},
        {"pointer past the parent's end", 0, 9, 4, 1, 4},
        {"alignment not a power of two", BlockLayout::kNoParent, absolute, 4, 1, 12},
        {"element count that overflows the size", BlockLayout::kNoParent, absolute, 16, SIZE_MAX / 8, 8},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        BlockLayout layout;
        void* first = nullptr;
        layout.AddArray(reinterpret_cast<uintptr_t>(&first), BlockLayout::kNoParent, 16, 1, 8);
        EXPECT_EQ(layout.AddArray(c.address, c.parent, c.elementSize, c.count, c.alignment), -1) << c.what;
        EXPECT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_EQ(layout.Allocate(kMemDefault), nullptr) << c.what;
        EXPECT_EQ(first, nullptr) << c.what;
    }
}
