#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Threads/EngineMutex.h"

// Per-thread pools of small blocks that an allocator puts in front of its shared path, so that
// threads allocating at the same time never meet on a lock. Each thread that allocates gets its own
// pool in each heap; a pool carves 64 KiB chunks into blocks of one size class. A block freed on
// another thread goes onto its chunk's lock-free list and returns to the owner's pool when that pool
// next runs short. When a thread ends its pool gives its chunks back: empty ones to the system heap,
// the others to the heap, where the next pool short of that class adopts them.
//
// Ownership is exact and lock-free: a process-wide table maps every chunk to its heap, and each
// block slot records its requested size while live (0 while free), so Contains is true only for
// the start of a live block of this heap. Statistics are kept per pool by its own thread and summed
// when read; they are exact whenever no allocation runs concurrently with the read.
//
// Memory comes from the C library, never from operator new, which this heap may serve. A heap
// without a slot in the per-thread table (more than kMaxHeaps alive) serves nothing, and its
// allocator takes its own path for every request.
class SmallBlockHeap
{
public:
    static constexpr size_t kMaxBlockSize = 1024;
    static constexpr int kMaxAlignment = 16;
    static constexpr size_t kChunkSize = 64 * 1024;
    static constexpr int kMaxHeaps = 64;

    static constexpr int kSizeClassCount = 28;

    // Without perThreadPools the heap takes no slot and serves nothing.
    explicit SmallBlockHeap(bool perThreadPools);
    // Frees every chunk that holds no live block and every pool; chunks with live blocks stay with
    // their holders but no longer belong to any heap.
    ~SmallBlockHeap();
    SmallBlockHeap(const SmallBlockHeap&) = delete;
    SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;

    static bool Serves(size_t size, int alignment) { return size <= kMaxBlockSize && alignment <= kMaxAlignment; }

    // A 16-byte aligned block of at least size bytes (1 to kMaxBlockSize), or null when this thread
    // has no pool to serve it (the heap has no slot, the thread is exiting) or no chunk can be had.
    void* Allocate(size_t size);
    // False, touching nothing, when p is not a live block of this heap.
    bool Deallocate(void* p);
    // Changes the recorded size of a live block when the new size still fits its slot.
    bool ResizeInPlace(void* p, size_t size);

    bool Contains(const void* p) const;
    // The requested size of a live block of this heap, else 0.
    size_t GetPtrSize(const void* p) const;
    // True for any address inside a chunk of any heap: such an address can belong to no other kind
    // of block, which spares the caller its own, slower search.
    static bool InAnyChunk(const void* p);

    size_t GetUsedBytes() const;
    int GetAllocationCount() const;
    size_t GetReservedBytes() const { return m_ChunkCount.load(std::memory_order_relaxed) * kChunkSize; }
    size_t GetOverheadBytes() const;
    // The largest used total seen when a chunk was added or the statistics were read.
    size_t GetPeakBytes() const;

    struct Chunk;
    struct Pool;

private:
    struct Totals
    {
        int64_t usedBytes;
        int64_t allocationCount;
    };

    Pool* CurrentPool() const;
    Pool* CreatePool();
    Chunk* Refill(Pool* pool, int sizeClass);
    Chunk* AdoptOrphan(Pool* pool, int sizeClass);
    Chunk* NewChunk(Pool* pool, int sizeClass);
    void ReleaseChunk(Chunk* chunk);
    void RetirePool(Pool* pool);
    void CountFree(Pool* pool, size_t size);
    Totals SumTotals() const;
    void NotePeak(int64_t usedBytes) const;

    friend struct SmallBlockThreadExit;

    int m_Slot = -1;
    uint64_t m_Generation = 0;
    mutable EngineMutex m_Mutex;
    // Under m_Mutex: every live pool, the chunks orphaned by ended threads per size class, and the
    // statistics of pools that ended and of frees on threads without a pool.
    Pool* m_Pools = nullptr;
    Chunk* m_Orphans[kSizeClassCount] = {};
    std::atomic<int> m_OrphanCount{0};
    std::atomic<int64_t> m_DetachedUsedBytes{0};
    std::atomic<int64_t> m_DetachedAllocationCount{0};
    std::atomic<size_t> m_ChunkCount{0};
    std::atomic<size_t> m_ChunkHeaderBytes{0};
    mutable std::atomic<int64_t> m_PeakUsedBytes{0};
};
