#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// Temp memory shared by all threads for at most a few frames: allocation is an atomic bump in the
// current block, and a block is recycled as a whole once its last allocation is gone. Requests the
// blocks cannot serve go to label 3 TempOverflow. Allocations still live four frames later are
// reported as leaks. Any thread may allocate and free; the mutex only guards switching blocks.
class ThreadsafeLinearAllocator : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;

    size_t GetUsedBytes() const override;
    size_t GetReservedBytes() const override;

    void FrameMaintenance(bool cleanup) override;

private:
    struct Block
    {
        char* memory = nullptr;
        // 64 bits so that failed reservations and the claim marker never wrap it.
        std::atomic<uint64_t> used{0};
        std::atomic<int> liveCount{0};
    };

    void* AllocateOverflow(size_t size, size_t needed, int alignment);
    void* Finish(char* base, char* origin, size_t size, int alignment, uint64_t blockBits);
    bool SelectBlock(int current);
    bool ClaimEmptyBlock(int index);
    void ReleaseBlock(int index);

    Block* m_Blocks;
    std::atomic<int> m_CurrentBlock{-1};
    std::atomic<int> m_BlockCount{0};
    std::atomic<int> m_OverflowCount{0};
    int m_BlockSize;
    int m_MaxBlocks;
    EngineMutex m_Mutex;
    std::atomic<int> m_FrameIndex{0};
    std::atomic<int> m_FrameCounters[4] = {};
};
