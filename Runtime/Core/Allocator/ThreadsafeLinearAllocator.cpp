#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace threadsafelinearallocator
{
// Header word: bits 0-7 block index, bit 8 overflow, bits 9-31 distance from the block's start to
// the caller's address, bits 32-59 marker, bits 60-63 frame slot.
constexpr uint64_t kBlockIndexMask = 0xFF;
constexpr uint64_t kOverflowBit = uint64_t(1) << 8;
constexpr int kDistanceShift = 9;
constexpr uint64_t kDistanceMask = (uint64_t(1) << 23) - 1;
constexpr int kMarkerShift = 32;
constexpr uint64_t kMarkerMask = uint64_t(0xFFFFFFF) << kMarkerShift;
constexpr uint64_t kLiveMarker = 0xD06F00D;
constexpr uint64_t kFreedMarker = 0xDCDCDCD;
constexpr int kFrameShift = 60;
constexpr int kFrameSlots = 4;

// What the header can describe: 8 bits of block index, and distances that fit 23 bits. A block
// allocation lies less than a block size from its block's start; an overflow one at most
// alignment + 15 bytes from its base.
constexpr int kMaxBlocks = 256;
constexpr int kMaxBlockSize = static_cast<int>(kDistanceMask & ~uint64_t(15));
constexpr int kMaxAlignment = 1 << 22;

// Parks a block's used bytes beyond any block size while it is being claimed.
constexpr uint64_t kClaimedUsed = uint64_t(1) << 62;

constexpr int kOverflowLine = 177;

// The memory manager's rounding: a multiple of 16, so header words are always naturally aligned.
int NormalizeAlignment(int alignment)
{
    return ((std::max(alignment, 1) - 1) | 15) + 1;
}

char* AlignDown(char* p, int alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    return p - address % static_cast<uintptr_t>(alignment);
}

uint64_t* HeaderWord(void* p)
{
    return reinterpret_cast<uint64_t*>(static_cast<char*>(p) - 8);
}

uint64_t LiveWord(uint64_t blockBits, uint64_t distance, int frame)
{
    return blockBits | distance << kDistanceShift | kLiveMarker << kMarkerShift |
           static_cast<uint64_t>(frame) << kFrameShift;
}

uint64_t FreedWord(uint64_t word)
{
    return (word & ~kMarkerMask) | kFreedMarker << kMarkerShift;
}

bool IsLive(uint64_t word)
{
    return (word & kMarkerMask) >> kMarkerShift == kLiveMarker;
}

uint64_t Distance(uint64_t word)
{
    return (word >> kDistanceShift) & kDistanceMask;
}

int FrameSlot(uint64_t word)
{
    return static_cast<int>((word >> kFrameShift) % kFrameSlots);
}

bool IsAligned(const void* p, int alignment)
{
    return alignment <= kMaxAlignment &&
           reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(NormalizeAlignment(alignment)) == 0;
}
} // namespace threadsafelinearallocator

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name)
    : BaseAllocator(name), m_BlockSize(std::clamp(blockSize, 0, threadsafelinearallocator::kMaxBlockSize)),
      m_MaxBlocks(std::clamp(maxBlocks, 0, threadsafelinearallocator::kMaxBlocks))
{
    m_Blocks = static_cast<Block*>(std::malloc(sizeof(Block) * static_cast<size_t>(m_MaxBlocks)));
    if (m_Blocks == nullptr)
        m_MaxBlocks = 0;
    for (int i = 0; i < m_MaxBlocks; i++)
        new (&m_Blocks[i]) Block();

    ScopedMutexLock lock(m_Mutex);
    SelectBlock(-1);
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    ScopedMutexLock lock(m_Mutex);
    const int count = m_BlockCount.load();
    for (int i = 0; i < count; i++)
        std::free(m_Blocks[i].memory);
    for (int i = 0; i < m_MaxBlocks; i++)
        m_Blocks[i].~Block();
    std::free(m_Blocks);
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, int alignment)
{
    if (alignment > threadsafelinearallocator::kMaxAlignment)
        return nullptr;
    alignment = threadsafelinearallocator::NormalizeAlignment(alignment);
    const size_t needed = size + static_cast<size_t>(alignment) + 15;
    if (needed < size)
        return nullptr;

    bool fromBlocks = needed < static_cast<size_t>(m_BlockSize);
    while (fromBlocks)
    {
        const int index = m_CurrentBlock.load();
        if (index < 0)
            break;
        Block& block = m_Blocks[index];
        // The live count goes up before the reservation so that nobody recycles the block under us.
        block.liveCount.fetch_add(1);
        const uint64_t used = block.used.fetch_add(needed) + needed;
        if (used <= static_cast<uint64_t>(m_BlockSize))
            return Finish(block.memory + (used - needed), block.memory, size, alignment, static_cast<uint64_t>(index));

        ReleaseBlock(index);
        ScopedMutexLock lock(m_Mutex);
        if (m_CurrentBlock.load() == index && !SelectBlock(index))
        {
            int expected = index;
            if (m_CurrentBlock.compare_exchange_strong(expected, -1))
                fromBlocks = false;
        }
    }
    return AllocateOverflow(size, needed, alignment);
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t size, size_t needed, int alignment)
{
    m_OverflowCount.fetch_add(1);
    char* base = static_cast<char*>(
        AllocateWithLabel(needed, 16, kMemTempOverflow, 0, "", threadsafelinearallocator::kOverflowLine));
    if (base == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    return Finish(base, base, size, alignment, threadsafelinearallocator::kOverflowBit);
}

void* ThreadsafeLinearAllocator::Finish(char* base, char* origin, size_t size, int alignment, uint64_t blockBits)
{
    char* p = threadsafelinearallocator::AlignDown(base + alignment + 15, alignment);
    const uint64_t distance = static_cast<uint64_t>(p - origin);
    const int frame = m_FrameIndex.load(std::memory_order_relaxed);
    m_FrameCounters[frame].fetch_add(1);

    const uint64_t size64 = size;
    std::memcpy(p - 16, &size64, sizeof(size64));
    *threadsafelinearallocator::HeaderWord(p) = threadsafelinearallocator::LiveWord(blockBits, distance, frame);
    return p;
}

bool ThreadsafeLinearAllocator::SelectBlock(int current)
{
    const int count = m_BlockCount.load();
    for (int i = 0; i < count; i++)
    {
        if (i != current && m_Blocks[i].liveCount.load() == 0 && ClaimEmptyBlock(i))
        {
            m_CurrentBlock.store(i);
            return true;
        }
    }
    if (count >= m_MaxBlocks)
        return false;
    char* memory = static_cast<char*>(std::malloc(static_cast<size_t>(m_BlockSize)));
    if (memory == nullptr)
        return false;
    m_Blocks[count].memory = memory;
    m_Blocks[count].used.store(0);
    m_Blocks[count].liveCount.store(0);
    m_BlockCount.fetch_add(1);
    m_CurrentBlock.store(count);
    return true;
}

bool ThreadsafeLinearAllocator::ClaimEmptyBlock(int index)
{
    // A thread that read this index before the block went idle may be about to reserve in it. Parking
    // the used bytes first makes such a late reservation fail; a live count seen afterwards means a
    // reservation made before may still be in use, so the block keeps its bytes.
    Block& block = m_Blocks[index];
    const uint64_t used = block.used.exchange(threadsafelinearallocator::kClaimedUsed);
    if (block.liveCount.load() != 0)
    {
        block.used.store(used);
        return false;
    }
    block.used.store(0);
    return true;
}

void ThreadsafeLinearAllocator::ReleaseBlock(int index)
{
    if (m_Blocks[index].liveCount.fetch_sub(1) != 1 || m_CurrentBlock.load() != -1)
        return;
    ScopedMutexLock lock(m_Mutex);
    if (m_CurrentBlock.load() == -1 && ClaimEmptyBlock(index))
        m_CurrentBlock.store(index);
}

void ThreadsafeLinearAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;

    uint64_t word = 0;
    bool valid = (reinterpret_cast<uintptr_t>(p) & 15) == 0;
    if (valid)
    {
        // Exchanging the marker atomically lets only one of two racing frees of the same block through.
        std::atomic_ref<uint64_t> header(*threadsafelinearallocator::HeaderWord(p));
        word = header.load();
        const bool fromOverflow = (word & threadsafelinearallocator::kOverflowBit) != 0;
        valid = threadsafelinearallocator::IsLive(word) &&
                (fromOverflow ||
                 static_cast<int>(word & threadsafelinearallocator::kBlockIndexMask) < m_BlockCount.load()) &&
                header.compare_exchange_strong(word, threadsafelinearallocator::FreedWord(word));
    }
    if (!valid)
    {
        ReportMessage("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!", 0, __FILE__,
                      __LINE__, kLogError, 0);
        return;
    }

    m_FrameCounters[threadsafelinearallocator::FrameSlot(word)].fetch_sub(1);
    if ((word & threadsafelinearallocator::kOverflowBit) != 0)
    {
        FreeWithLabel(static_cast<char*>(p) - threadsafelinearallocator::Distance(word), kMemTempOverflow);
        m_OverflowCount.fetch_sub(1);
        return;
    }
    ReleaseBlock(static_cast<int>(word & threadsafelinearallocator::kBlockIndexMask));
}

bool ThreadsafeLinearAllocator::TryDeallocate(void* p)
{
    Deallocate(p);
    return true;
}

void* ThreadsafeLinearAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    const size_t oldSize = GetPtrSize(p);
    if (oldSize >= size && threadsafelinearallocator::IsAligned(p, alignment))
        return p;

    return MoveToNewBlock(p, oldSize, size, alignment);
}

bool ThreadsafeLinearAllocator::Contains(const void* p) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const int count = m_BlockCount.load();
    for (int i = 0; i < count; i++)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_Blocks[i].memory);
        if (address >= start && address - start < static_cast<uintptr_t>(m_BlockSize))
            return true;
    }
    if (m_OverflowCount.load() == 0)
        return false;
    const BaseAllocator* overflow = AllocatorRegistryInstance().GetAllocator(kMemTempOverflow);
    return overflow != nullptr && overflow->Contains(p);
}

size_t ThreadsafeLinearAllocator::GetPtrSize(const void* p) const
{
    uint64_t size = 0;
    std::memcpy(&size, static_cast<const char*>(p) - 16, sizeof(size));
    return static_cast<size_t>(size);
}

size_t ThreadsafeLinearAllocator::GetUsedBytes() const
{
    // Failed reservations leave a full block's count above its size; only the block's bytes are used.
    size_t total = 0;
    const int count = m_BlockCount.load();
    for (int i = 0; i < count; i++)
    {
        if (m_Blocks[i].liveCount.load() > 0)
            total += static_cast<size_t>(std::min(m_Blocks[i].used.load(), static_cast<uint64_t>(m_BlockSize)));
    }
    return total;
}

size_t ThreadsafeLinearAllocator::GetReservedBytes() const
{
    return static_cast<size_t>(m_BlockCount.load()) * static_cast<size_t>(m_BlockSize);
}

void ThreadsafeLinearAllocator::FrameMaintenance(bool cleanup)
{
    const int next = (m_FrameIndex.load() + 1) % threadsafelinearallocator::kFrameSlots;
    if (m_FrameCounters[next].exchange(0) > 0)
        ReportMessage("Internal: JobTempAlloc has allocations that are more than 4 frames old - this is not allowed "
                      "and likely a leak",
                      0, __FILE__, __LINE__, kLogScriptingWarning, 0);
    m_FrameIndex.store(next);

    if (!cleanup)
        return;
    const int count = m_BlockCount.load();
    for (int i = 0; i < count; i++)
    {
        if (m_Blocks[i].liveCount.load() > 0)
        {
            ReportMessage("Internal: There are remaining Allocations on the JobTempAlloc. This is a leak, and will "
                          "impact performance",
                          0, __FILE__, __LINE__, kLogScriptingWarning, 0);
            return;
        }
    }
}
