#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/AlignedLabelledBuffer.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"

TEST(MemoryPoolAlignedLabelledBuffer, CopiesAreDeepAlignedAndCarryTheValue)
{
    BaseAllocator* allocator = AllocatorRegistryInstance().GetAllocator(kMemGeometry);
    const int before = allocator->GetAllocationCount();
    {
        const char text[] = "vertex bytes";
        AlignedLabelledBuffer original(kMemGeometry, text, sizeof(text), 0x1122334455667788ull);
        AlignedLabelledBuffer copy(original);
        EXPECT_NE(copy.GetData(), original.GetData());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(copy.GetData()) % 64, 0u);
        EXPECT_EQ(copy.GetLabel(), kMemGeometry);
        EXPECT_EQ(copy.GetSize(), sizeof(text));
        EXPECT_EQ(copy.GetCapacity(), sizeof(text));
        EXPECT_EQ(copy.GetValue(), 0x1122334455667788ull);
        EXPECT_EQ(std::memcmp(copy.GetData(), text, sizeof(text)), 0);
        EXPECT_TRUE(allocator->Contains(copy.GetData()));

        AlignedLabelledBuffer empty(kMemGeometry);
        AlignedLabelledBuffer emptyCopy(empty);
        EXPECT_EQ(emptyCopy.GetData(), nullptr);
    }
    EXPECT_EQ(allocator->GetAllocationCount(), before);
}
