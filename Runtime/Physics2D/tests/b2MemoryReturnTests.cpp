#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

namespace
{
// The live block count of the allocator behind "Physics2D". Other labels share it, so nothing else
// may hold a new block between two readings.
int LiveBlocks()
{
    return AllocatorRegistryInstance().GetAllocator(kMemPhysics2D)->GetAllocationCount();
}
} // namespace

TEST(b2SolverMemory, EveryBlockGoesBackWhenTheAllocatorsGo)
{
    auto stack = std::make_unique<b2FrameStackAllocator>();
    const int before = LiveBlocks();
    int during = 0;
    {
        b2SmallBlockAllocator blocks;
        for (int i = 0; i < 129 * 25; i++)
            blocks.Allocate(640);
        void* large = blocks.Allocate(4000);
        void* scratch = stack->Allocate(200000);
        during = LiveBlocks();
        stack->Free(scratch);
        blocks.Free(large, 4000);
    }
    const int after = LiveBlocks();
    // 129 chunks, the chunk table, the large block and the heap scratch block.
    EXPECT_EQ(during - before, 132);
    EXPECT_EQ(after, before);
}
