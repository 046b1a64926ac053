#include "Runtime/Core/Allocator/SmallBlockHeap.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace smallblockheapdetail
{
constexpr int kClassCount = SmallBlockHeap::kSizeClassCount;
constexpr int kChunkShift = 16;
constexpr int kLeafBits = 16;
constexpr int kAddressBits = 47;
constexpr int kTopBits = kAddressBits - kChunkShift - kLeafBits;
static_assert(SmallBlockHeap::kChunkSize == size_t(1) << kChunkShift);

// 16-byte steps up to 256, then 64-byte steps up to 1024: at most a quarter of a block is slack.
inline int SizeClass(size_t size)
{
    return size <= 256 ? static_cast<int>((size + 15) >> 4) - 1 : 15 + static_cast<int>((size - 256 + 63) >> 6);
}

constexpr uint32_t ClassBlockSize(int sizeClass)
{
    return sizeClass < 16 ? static_cast<uint32_t>(sizeClass + 1) * 16
                          : 256 + static_cast<uint32_t>(sizeClass - 15) * 64;
}
static_assert(kClassCount == 28 && ClassBlockSize(kClassCount - 1) == SmallBlockHeap::kMaxBlockSize);

inline void AddRelaxed(std::atomic<int64_t>& counter, int64_t delta)
{
    // One writer per counter: a plain load and store, no locked instruction.
    counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}
} // namespace smallblockheapdetail

struct SmallBlockHeap::Chunk
{
    SmallBlockHeap* heap;
    // The pool whose thread allocates from the chunk; null while orphaned. Only the owning thread
    // changes it away from its own pool, so a thread that reads its own pool here may rely on it.
    std::atomic<Pool*> owner;
    Chunk* prev;
    Chunk* next;
    void* freeList;
    char* blocks;
    uint32_t blockSize;
    uint32_t capacity;
    uint32_t bumpIndex;
    uint32_t liveCount;
    // ceil(2^32 / blockSize): offset * multiplier >> 32 is the block index for any offset in a chunk.
    uint64_t indexMultiplier;
    int sizeClass;
    size_t headerBytes;
    // Frees from other threads; apart from the owner's hot fields.
    alignas(64) std::atomic<void*> remoteFree;

    // One slot per block after the header: the requested size while live, 0 while free.
    std::atomic<uint16_t>* Sizes() { return reinterpret_cast<std::atomic<uint16_t>*>(this + 1); }
    const std::atomic<uint16_t>* Sizes() const { return reinterpret_cast<const std::atomic<uint16_t>*>(this + 1); }

    bool BlockIndex(const void* p, uint32_t* index) const
    {
        const char* address = static_cast<const char*>(p);
        if (address < blocks)
            return false;
        const uint64_t offset = static_cast<uint64_t>(address - blocks);
        const uint64_t candidate = (offset * indexMultiplier) >> 32;
        if (candidate >= capacity || candidate * blockSize != offset)
            return false;
        *index = static_cast<uint32_t>(candidate);
        return true;
    }

    bool HasFreeBlock() const { return freeList != nullptr || bumpIndex < capacity; }

    // Takes what other threads freed into the local list.
    void CollectRemoteFrees()
    {
        void* list = remoteFree.exchange(nullptr, std::memory_order_acquire);
        while (list != nullptr)
        {
            void* next = *static_cast<void**>(list);
            *static_cast<void**>(list) = freeList;
            freeList = list;
            liveCount--;
            list = next;
        }
    }
};

struct SmallBlockHeap::Pool
{
    SmallBlockHeap* heap;
    Pool* prev;
    Pool* next;
    // Written by the pool's thread only; read by whoever sums the statistics.
    std::atomic<int64_t> usedBytes;
    std::atomic<int64_t> allocationCount;
    // Per size class: the chunk being served, and the pool's other chunks of that class.
    Chunk* current[smallblockheapdetail::kClassCount];
    Chunk* others[smallblockheapdetail::kClassCount];
};

namespace smallblockheapdetail
{
using Chunk = SmallBlockHeap::Chunk;

// Chunk address -> chunk, for every chunk of every heap: a fixed top level over 4 GiB ranges and
// leaves made on first use, never freed.
constinit std::atomic<std::atomic<Chunk*>*> g_ChunkLeaves[size_t(1) << kTopBits] = {};

// Chunks of destroyed heaps that still hold live blocks: they are never freed, and this list keeps
// them reachable, so a leak checker does not report the memory its owners still use.
constinit std::atomic<Chunk*> g_RetiredChunks{nullptr};

void RetireChunk(Chunk* chunk)
{
    Chunk* head = g_RetiredChunks.load(std::memory_order_relaxed);
    do
        chunk->next = head;
    while (!g_RetiredChunks.compare_exchange_weak(head, chunk, std::memory_order_release, std::memory_order_relaxed));
}

std::atomic<Chunk*>* ChunkEntry(uintptr_t address, bool create)
{
    if ((address >> kAddressBits) != 0)
        return nullptr;
    std::atomic<std::atomic<Chunk*>*>& top = g_ChunkLeaves[address >> (kChunkShift + kLeafBits)];
    std::atomic<Chunk*>* leaf = top.load(std::memory_order_acquire);
    if (leaf == nullptr)
    {
        if (!create)
            return nullptr;
        auto* made =
            static_cast<std::atomic<Chunk*>*>(std::calloc(size_t(1) << kLeafBits, sizeof(std::atomic<Chunk*>)));
        if (made == nullptr)
            return nullptr;
        if (top.compare_exchange_strong(leaf, made, std::memory_order_acq_rel, std::memory_order_acquire))
            leaf = made;
        else
            std::free(made);
    }
    return &leaf[(address >> kChunkShift) & ((uintptr_t(1) << kLeafBits) - 1)];
}

Chunk* FindChunk(const void* p)
{
    std::atomic<Chunk*>* entry = ChunkEntry(reinterpret_cast<uintptr_t>(p), false);
    return entry != nullptr ? entry->load(std::memory_order_acquire) : nullptr;
}

// The per-thread table: one entry per heap slot. The generation tells a pool of the heap now in
// the slot from one of a heap that was destroyed.
struct PoolEntry
{
    SmallBlockHeap::Pool* pool;
    uint64_t generation;
};
thread_local PoolEntry t_Pools[SmallBlockHeap::kMaxHeaps];
thread_local bool t_Exiting = false;

// Slots of the live heaps. Taken in this order: g_SlotMutex, then a heap's mutex.
pthread_mutex_t g_SlotMutex = PTHREAD_MUTEX_INITIALIZER;
SmallBlockHeap* g_SlotHeaps[SmallBlockHeap::kMaxHeaps] = {};
uint64_t g_SlotGenerations[SmallBlockHeap::kMaxHeaps] = {};
uint64_t g_NextGeneration = 1;

void UnlinkChunk(Chunk*& head, Chunk* chunk)
{
    if (chunk->prev != nullptr)
        chunk->prev->next = chunk->next;
    else
        head = chunk->next;
    if (chunk->next != nullptr)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
}

void PushChunk(Chunk*& head, Chunk* chunk)
{
    chunk->prev = nullptr;
    chunk->next = head;
    if (head != nullptr)
        head->prev = chunk;
    head = chunk;
}
} // namespace smallblockheapdetail

// Gives a thread's pools back when the thread ends; armed by the thread's first pool.
struct SmallBlockThreadExit
{
    bool armed = false;
    ~SmallBlockThreadExit()
    {
        smallblockheapdetail::t_Exiting = true;
        pthread_mutex_lock(&smallblockheapdetail::g_SlotMutex);
        for (int slot = 0; slot < SmallBlockHeap::kMaxHeaps; slot++)
        {
            smallblockheapdetail::PoolEntry& entry = smallblockheapdetail::t_Pools[slot];
            if (entry.pool != nullptr && entry.generation == smallblockheapdetail::g_SlotGenerations[slot])
                smallblockheapdetail::g_SlotHeaps[slot]->RetirePool(entry.pool);
            entry = {};
        }
        pthread_mutex_unlock(&smallblockheapdetail::g_SlotMutex);
    }
};

namespace smallblockheapdetail
{
thread_local SmallBlockThreadExit t_ThreadExit;
}

SmallBlockHeap::SmallBlockHeap(bool perThreadPools)
{
    if (!perThreadPools)
        return;
    pthread_mutex_lock(&smallblockheapdetail::g_SlotMutex);
    for (int slot = 0; slot < kMaxHeaps; slot++)
    {
        if (smallblockheapdetail::g_SlotHeaps[slot] == nullptr)
        {
            m_Slot = slot;
            m_Generation = smallblockheapdetail::g_NextGeneration++;
            smallblockheapdetail::g_SlotHeaps[slot] = this;
            smallblockheapdetail::g_SlotGenerations[slot] = m_Generation;
            break;
        }
    }
    pthread_mutex_unlock(&smallblockheapdetail::g_SlotMutex);
}

SmallBlockHeap::~SmallBlockHeap()
{
    if (m_Slot < 0)
        return;
    pthread_mutex_lock(&smallblockheapdetail::g_SlotMutex);
    smallblockheapdetail::g_SlotHeaps[m_Slot] = nullptr;
    smallblockheapdetail::g_SlotGenerations[m_Slot] = 0;
    pthread_mutex_unlock(&smallblockheapdetail::g_SlotMutex);

    ScopedMutexLock lock(m_Mutex);
    auto dispose = [this](Chunk* chunk)
    {
        chunk->CollectRemoteFrees();
        if (chunk->liveCount == 0)
        {
            ReleaseChunk(chunk);
            return;
        }
        // Its live blocks stay usable; it just no longer answers as anyone's.
        smallblockheapdetail::ChunkEntry(reinterpret_cast<uintptr_t>(chunk), false)
            ->store(nullptr, std::memory_order_release);
        smallblockheapdetail::RetireChunk(chunk);
    };
    while (Pool* pool = m_Pools)
    {
        m_Pools = pool->next;
        for (int sizeClass = 0; sizeClass < smallblockheapdetail::kClassCount; sizeClass++)
        {
            if (pool->current[sizeClass] != nullptr)
                dispose(pool->current[sizeClass]);
            while (Chunk* chunk = pool->others[sizeClass])
            {
                pool->others[sizeClass] = chunk->next;
                dispose(chunk);
            }
        }
        std::free(pool);
    }
    for (Chunk*& orphans : m_Orphans)
    {
        while (Chunk* chunk = orphans)
        {
            orphans = chunk->next;
            dispose(chunk);
        }
    }
}

SmallBlockHeap::Pool* SmallBlockHeap::CurrentPool() const
{
    if (m_Slot < 0)
        return nullptr;
    const smallblockheapdetail::PoolEntry& entry = smallblockheapdetail::t_Pools[m_Slot];
    return entry.generation == m_Generation ? entry.pool : nullptr;
}

SmallBlockHeap::Pool* SmallBlockHeap::CreatePool()
{
    if (m_Slot < 0 || smallblockheapdetail::t_Exiting)
        return nullptr;
    Pool* pool = static_cast<Pool*>(std::calloc(1, sizeof(Pool)));
    if (pool == nullptr)
        return nullptr;
    pool->heap = this;
    smallblockheapdetail::t_ThreadExit.armed = true;
    {
        ScopedMutexLock lock(m_Mutex);
        pool->next = m_Pools;
        if (m_Pools != nullptr)
            m_Pools->prev = pool;
        m_Pools = pool;
    }
    smallblockheapdetail::t_Pools[m_Slot] = {pool, m_Generation};
    return pool;
}

void* SmallBlockHeap::Allocate(size_t size)
{
    if (size - 1 >= kMaxBlockSize)
        return nullptr;
    Pool* pool = CurrentPool();
    if (pool == nullptr && (pool = CreatePool()) == nullptr)
        return nullptr;
    const int sizeClass = smallblockheapdetail::SizeClass(size);
    Chunk* chunk = pool->current[sizeClass];
    if (chunk == nullptr || !chunk->HasFreeBlock())
    {
        chunk = Refill(pool, sizeClass);
        if (chunk == nullptr)
            return nullptr;
    }

    void* p = chunk->freeList;
    uint32_t index = 0;
    if (p != nullptr)
    {
        chunk->freeList = *static_cast<void**>(p);
        chunk->BlockIndex(p, &index);
    }
    else
    {
        index = chunk->bumpIndex++;
        p = chunk->blocks + static_cast<size_t>(index) * chunk->blockSize;
    }
    chunk->liveCount++;
    chunk->Sizes()[index].store(static_cast<uint16_t>(size), std::memory_order_release);
    smallblockheapdetail::AddRelaxed(pool->usedBytes, static_cast<int64_t>(size));
    smallblockheapdetail::AddRelaxed(pool->allocationCount, 1);
    return p;
}

// The current chunk of the class has no free block: take back what other threads freed, or switch
// to another chunk of the pool with room, an orphan, or a new chunk.
SmallBlockHeap::Chunk* SmallBlockHeap::Refill(Pool* pool, int sizeClass)
{
    Chunk* current = pool->current[sizeClass];
    if (current != nullptr)
    {
        current->CollectRemoteFrees();
        if (current->HasFreeBlock())
            return current;
    }
    Chunk* found = nullptr;
    for (Chunk* chunk = pool->others[sizeClass]; chunk != nullptr; chunk = chunk->next)
    {
        if (chunk->freeList == nullptr && chunk->remoteFree.load(std::memory_order_relaxed) == nullptr)
            continue;
        chunk->CollectRemoteFrees();
        found = chunk;
        break;
    }
    if (found != nullptr)
        smallblockheapdetail::UnlinkChunk(pool->others[sizeClass], found);
    else if ((found = AdoptOrphan(pool, sizeClass)) == nullptr && (found = NewChunk(pool, sizeClass)) == nullptr)
        return nullptr;
    if (current != nullptr)
        smallblockheapdetail::PushChunk(pool->others[sizeClass], current);
    pool->current[sizeClass] = found;
    return found;
}

SmallBlockHeap::Chunk* SmallBlockHeap::AdoptOrphan(Pool* pool, int sizeClass)
{
    while (m_OrphanCount.load(std::memory_order_relaxed) > 0)
    {
        Chunk* chunk;
        {
            ScopedMutexLock lock(m_Mutex);
            chunk = m_Orphans[sizeClass];
            if (chunk == nullptr)
                return nullptr;
            smallblockheapdetail::UnlinkChunk(m_Orphans[sizeClass], chunk);
            m_OrphanCount.fetch_sub(1, std::memory_order_relaxed);
            chunk->owner.store(pool, std::memory_order_relaxed);
        }
        chunk->CollectRemoteFrees();
        if (chunk->HasFreeBlock())
            return chunk;
        smallblockheapdetail::PushChunk(pool->others[sizeClass], chunk);
    }
    return nullptr;
}

SmallBlockHeap::Chunk* SmallBlockHeap::NewChunk(Pool* pool, int sizeClass)
{
    void* memory = std::aligned_alloc(kChunkSize, kChunkSize);
    if (memory == nullptr)
        return nullptr;
    std::atomic<Chunk*>* entry = smallblockheapdetail::ChunkEntry(reinterpret_cast<uintptr_t>(memory), true);
    if (entry == nullptr)
    {
        std::free(memory);
        return nullptr;
    }

    const uint32_t blockSize = smallblockheapdetail::ClassBlockSize(sizeClass);
    const uint32_t capacity =
        static_cast<uint32_t>((kChunkSize - sizeof(Chunk) - 15) / (blockSize + sizeof(std::atomic<uint16_t>)));
    Chunk* chunk = new (memory) Chunk();
    chunk->heap = this;
    chunk->owner.store(pool, std::memory_order_relaxed);
    chunk->blockSize = blockSize;
    chunk->capacity = capacity;
    chunk->indexMultiplier = ((uint64_t(1) << 32) + blockSize - 1) / blockSize;
    chunk->sizeClass = sizeClass;
    std::atomic<uint16_t>* sizes = chunk->Sizes();
    for (uint32_t i = 0; i < capacity; i++)
        new (&sizes[i]) std::atomic<uint16_t>(0);
    const uintptr_t blocks = (reinterpret_cast<uintptr_t>(sizes + capacity) + 15) & ~uintptr_t(15);
    chunk->blocks = reinterpret_cast<char*>(blocks);
    chunk->headerBytes = blocks - reinterpret_cast<uintptr_t>(memory);
    entry->store(chunk, std::memory_order_release);

    m_ChunkCount.fetch_add(1, std::memory_order_relaxed);
    m_ChunkHeaderBytes.fetch_add(chunk->headerBytes, std::memory_order_relaxed);
    NotePeak(SumTotals().usedBytes);
    return chunk;
}

void SmallBlockHeap::ReleaseChunk(Chunk* chunk)
{
    smallblockheapdetail::ChunkEntry(reinterpret_cast<uintptr_t>(chunk), false)
        ->store(nullptr, std::memory_order_release);
    m_ChunkCount.fetch_sub(1, std::memory_order_relaxed);
    m_ChunkHeaderBytes.fetch_sub(chunk->headerBytes, std::memory_order_relaxed);
    chunk->~Chunk();
    std::free(chunk);
}

// Runs on the ending thread: empty chunks go back to the system, the others wait for an adopter.
void SmallBlockHeap::RetirePool(Pool* pool)
{
    ScopedMutexLock lock(m_Mutex);
    auto retire = [this](Chunk* chunk)
    {
        chunk->CollectRemoteFrees();
        if (chunk->liveCount == 0)
        {
            ReleaseChunk(chunk);
            return;
        }
        chunk->owner.store(nullptr, std::memory_order_relaxed);
        smallblockheapdetail::PushChunk(m_Orphans[chunk->sizeClass], chunk);
        m_OrphanCount.fetch_add(1, std::memory_order_relaxed);
    };
    for (int sizeClass = 0; sizeClass < smallblockheapdetail::kClassCount; sizeClass++)
    {
        if (pool->current[sizeClass] != nullptr)
            retire(pool->current[sizeClass]);
        while (Chunk* chunk = pool->others[sizeClass])
        {
            smallblockheapdetail::UnlinkChunk(pool->others[sizeClass], chunk);
            retire(chunk);
        }
    }
    NotePeak(SumTotals().usedBytes);
    m_DetachedUsedBytes.fetch_add(pool->usedBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_DetachedAllocationCount.fetch_add(pool->allocationCount.load(std::memory_order_relaxed),
                                        std::memory_order_relaxed);
    if (pool->prev != nullptr)
        pool->prev->next = pool->next;
    else
        m_Pools = pool->next;
    if (pool->next != nullptr)
        pool->next->prev = pool->prev;
    std::free(pool);
}

bool SmallBlockHeap::Deallocate(void* p)
{
    if (m_Slot < 0)
        return false;
    Chunk* chunk = smallblockheapdetail::FindChunk(p);
    uint32_t index;
    if (chunk == nullptr || chunk->heap != this || !chunk->BlockIndex(p, &index))
        return false;
    std::atomic<uint16_t>& slot = chunk->Sizes()[index];
    const uint16_t size = slot.load(std::memory_order_relaxed);
    if (size == 0)
        return false;
    slot.store(0, std::memory_order_release);

    Pool* pool = CurrentPool();
    if (pool != nullptr && chunk->owner.load(std::memory_order_relaxed) == pool)
    {
        *static_cast<void**>(p) = chunk->freeList;
        chunk->freeList = p;
        if (--chunk->liveCount == 0 && chunk != pool->current[chunk->sizeClass])
        {
            smallblockheapdetail::UnlinkChunk(pool->others[chunk->sizeClass], chunk);
            ReleaseChunk(chunk);
        }
    }
    else
    {
        // The chunk cannot go away before this push lands: it still counts this block as live.
        void* head = chunk->remoteFree.load(std::memory_order_relaxed);
        do
            *static_cast<void**>(p) = head;
        while (!chunk->remoteFree.compare_exchange_weak(head, p, std::memory_order_release, std::memory_order_relaxed));
    }
    CountFree(pool, size);
    return true;
}

void SmallBlockHeap::CountFree(Pool* pool, size_t size)
{
    if (pool != nullptr)
    {
        smallblockheapdetail::AddRelaxed(pool->usedBytes, -static_cast<int64_t>(size));
        smallblockheapdetail::AddRelaxed(pool->allocationCount, -1);
        return;
    }
    m_DetachedUsedBytes.fetch_sub(static_cast<int64_t>(size), std::memory_order_relaxed);
    m_DetachedAllocationCount.fetch_sub(1, std::memory_order_relaxed);
}

bool SmallBlockHeap::ResizeInPlace(void* p, size_t size)
{
    Chunk* chunk = m_Slot >= 0 ? smallblockheapdetail::FindChunk(p) : nullptr;
    uint32_t index;
    if (chunk == nullptr || chunk->heap != this || !chunk->BlockIndex(p, &index) || size - 1 >= chunk->blockSize)
        return false;
    std::atomic<uint16_t>& slot = chunk->Sizes()[index];
    const uint16_t oldSize = slot.load(std::memory_order_relaxed);
    if (oldSize == 0)
        return false;
    slot.store(static_cast<uint16_t>(size), std::memory_order_release);
    const int64_t delta = static_cast<int64_t>(size) - oldSize;
    if (Pool* pool = CurrentPool())
        smallblockheapdetail::AddRelaxed(pool->usedBytes, delta);
    else
        m_DetachedUsedBytes.fetch_add(delta, std::memory_order_relaxed);
    return true;
}

size_t SmallBlockHeap::GetPtrSize(const void* p) const
{
    const Chunk* chunk = m_Slot >= 0 ? smallblockheapdetail::FindChunk(p) : nullptr;
    uint32_t index;
    if (chunk == nullptr || chunk->heap != this || !chunk->BlockIndex(p, &index))
        return 0;
    return chunk->Sizes()[index].load(std::memory_order_acquire);
}

bool SmallBlockHeap::Contains(const void* p) const
{
    return GetPtrSize(p) != 0;
}

bool SmallBlockHeap::InAnyChunk(const void* p)
{
    return smallblockheapdetail::FindChunk(p) != nullptr;
}

SmallBlockHeap::Totals SmallBlockHeap::SumTotals() const
{
    ScopedMutexLock lock(m_Mutex);
    Totals totals{m_DetachedUsedBytes.load(std::memory_order_relaxed),
                  m_DetachedAllocationCount.load(std::memory_order_relaxed)};
    for (const Pool* pool = m_Pools; pool != nullptr; pool = pool->next)
    {
        totals.usedBytes += pool->usedBytes.load(std::memory_order_relaxed);
        totals.allocationCount += pool->allocationCount.load(std::memory_order_relaxed);
    }
    return totals;
}

void SmallBlockHeap::NotePeak(int64_t usedBytes) const
{
    int64_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    while (usedBytes > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, usedBytes, std::memory_order_relaxed))
    {
    }
}

size_t SmallBlockHeap::GetUsedBytes() const
{
    const int64_t used = SumTotals().usedBytes;
    NotePeak(used);
    return static_cast<size_t>(used);
}

int SmallBlockHeap::GetAllocationCount() const
{
    return static_cast<int>(SumTotals().allocationCount);
}

size_t SmallBlockHeap::GetOverheadBytes() const
{
    return m_ChunkHeaderBytes.load(std::memory_order_relaxed);
}

size_t SmallBlockHeap::GetPeakBytes() const
{
    NotePeak(SumTotals().usedBytes);
    return static_cast<size_t>(m_PeakUsedBytes.load(std::memory_order_relaxed));
}
