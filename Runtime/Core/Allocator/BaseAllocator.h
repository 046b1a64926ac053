#pragma once
#include <cstddef>
#include <cstdint>

class StackAllocator;

// The interface every allocator of the memory manager implements. Concrete allocators keep the
// statistics fields up to date; the registry routes labelled requests to them.
// Allocators never use operator new for their own bookkeeping: they serve it.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;

    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int alignment) = 0;
    virtual void* Reallocate(void* p, size_t size, int alignment) = 0;
    virtual void Deallocate(void* p) = 0;
    virtual bool TryDeallocate(void* p);
    virtual bool Contains(const void* p) const = 0;
    virtual size_t GetPtrSize(const void* p) const = 0;
    virtual bool IsAvailable() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetUsedBytes() const { return m_UsedBytes; }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes; }
    virtual size_t GetPeakBytes() const { return m_PeakUsedBytes; }
    virtual size_t GetOverheadBytes() const { return m_OverheadBytes; }
    virtual int GetAllocationCount() const { return m_AllocationCount; }

    virtual void ThreadInitialize(StackAllocator* /*stackAllocator*/) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}

    const char* GetName() const { return m_Name; }
    int GetIdentifier() const { return m_Identifier; }

protected:
    // Book-keeping helpers for allocators that count a block as "size used, overhead extra".
    void RegisterAllocation(size_t usedBytes, size_t overheadBytes);
    void RegisterDeallocation(size_t usedBytes, size_t overheadBytes);
    // A resize that cannot happen in place: a new block holding the first min(oldSize, size) bytes,
    // the old one freed. Null, with the old block untouched, when no new block can be had.
    void* MoveToNewBlock(void* p, size_t oldSize, size_t size, int alignment);
    // A pointer this allocator never handed out must not reach its bookkeeping, nor free().
    void ReportForeignPointer(const char* action) const;

    const char* m_Name;
    int m_Identifier;
    int m_AllocationCount = 0;
    size_t m_UsedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_PeakUsedBytes = 0;
    size_t m_OverheadBytes = 0;
};
