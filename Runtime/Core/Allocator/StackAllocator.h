#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"

// One thread's temp memory: a single block bumped forward on allocation and popped back when the
// newest allocation goes. Requests that do not fit go to the overflow label's allocator.
// Owned and used by exactly one thread, so nothing here locks.
class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, MemLabel overflowLabel, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;

private:
    bool InBlock(const void* p) const;
    char* Top() const;
    BaseAllocator* OverflowAllocator() const;

    char* m_Block;
    size_t m_BlockSize;
    MemLabel m_OverflowLabel;
    char* m_LastAllocation = nullptr;
};
