#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/BaseAllocator.h"

// The label-1 allocator: forwards every call to the calling thread's own allocator, found through a
// thread-local key. The key is process-wide, so only one instance may exist; the table of per-thread
// allocators serves the statistics and changes only under a process-wide mutex.
// Instantiated for StackAllocator only.
template <class T> class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;
    bool IsAvailable() const override;

    size_t GetUsedBytes() const override;
    size_t GetReservedBytes() const override;
    size_t GetPeakBytes() const override;
    size_t GetOverheadBytes() const override;

    // Takes ownership: ThreadCleanup destroys the allocator and frees it under label 12 Manager.
    void ThreadInitialize(StackAllocator* allocator) override;
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

private:
    static T* ThreadAllocator();
    size_t Sum(size_t (T::*statistic)() const) const;

    T* m_ThreadAllocators[kMaxThreads] = {};
};
