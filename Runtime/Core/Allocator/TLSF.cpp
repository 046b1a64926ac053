#include "Runtime/Core/Allocator/TLSF.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace tlsfdetail
{
constexpr size_t kAlignSize = 8;
constexpr int kSlIndexCountLog2 = 5;
constexpr int kSlIndexCount = 1 << kSlIndexCountLog2;
constexpr int kFlIndexShift = kSlIndexCountLog2 + 3;
constexpr int kFlIndexMax = 32;
constexpr int kFlIndexCount = kFlIndexMax - kFlIndexShift + 1;
constexpr size_t kSmallBlockSize = size_t(1) << kFlIndexShift;
constexpr size_t kBlockSizeMax = size_t(1) << kFlIndexMax;

constexpr size_t kBlockFreeBit = 1;
constexpr size_t kBlockPrevFreeBit = 2;
constexpr size_t kBlockFlagBits = kBlockFreeBit | kBlockPrevFreeBit;

// The previous-physical pointer is the last word of the previous block and valid only while that
// block is free; the free-list links are the first two payload words and exist only while free.
struct BlockHeader
{
    BlockHeader* prevPhysical;
    size_t size;
    BlockHeader* nextFree;
    BlockHeader* prevFree;
};

constexpr size_t kBlockHeaderOverhead = sizeof(size_t);
constexpr size_t kBlockStartOffset = offsetof(BlockHeader, size) + sizeof(size_t);
constexpr size_t kBlockSizeMin = sizeof(BlockHeader) - sizeof(BlockHeader*);
// A split leaves a remainder only when it can hold a whole header.
constexpr size_t kSplitMinimum = sizeof(BlockHeader);
// An aligned block needs a gap big enough to become a free block of its own.
constexpr size_t kGapMinimum = sizeof(BlockHeader);

struct Control
{
    BlockHeader nullBlock;
    uint32_t flBitmap;
    uint32_t slBitmap[kFlIndexCount];
    BlockHeader* blocks[kFlIndexCount][kSlIndexCount];
};

// The first block's size word follows the control structure, the end marker's size word follows
// the usable bytes.
constexpr size_t kPoolOverhead = sizeof(Control) + 2 * kBlockHeaderOverhead;
static_assert(kBlockSizeMin == 24);
static_assert(kPoolOverhead == 6552);

inline int HighestBit(size_t value)
{
    return 63 - __builtin_clzll(value);
}

inline int LowestBit(uint32_t value)
{
    return __builtin_ctz(value);
}

inline size_t AlignUp(size_t value, size_t align)
{
    return (value + (align - 1)) & ~(align - 1);
}

inline size_t BlockSize(const BlockHeader* block)
{
    return block->size & ~kBlockFlagBits;
}

inline void SetBlockSize(BlockHeader* block, size_t size)
{
    block->size = size | (block->size & kBlockFlagBits);
}

inline bool IsLast(const BlockHeader* block)
{
    return BlockSize(block) == 0;
}

inline bool IsFree(const BlockHeader* block)
{
    return (block->size & kBlockFreeBit) != 0;
}

inline void SetFree(BlockHeader* block, bool isFree)
{
    block->size = isFree ? (block->size | kBlockFreeBit) : (block->size & ~kBlockFreeBit);
}

inline bool IsPrevFree(const BlockHeader* block)
{
    return (block->size & kBlockPrevFreeBit) != 0;
}

inline void SetPrevFree(BlockHeader* block, bool isFree)
{
    block->size = isFree ? (block->size | kBlockPrevFreeBit) : (block->size & ~kBlockPrevFreeBit);
}

inline BlockHeader* BlockFromPayload(const void* ptr)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(ptr)) - kBlockStartOffset);
}

inline void* BlockPayload(const BlockHeader* block)
{
    return const_cast<char*>(reinterpret_cast<const char*>(block)) + kBlockStartOffset;
}

inline BlockHeader* OffsetToBlock(const void* ptr, size_t offset)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(ptr)) + offset);
}

inline BlockHeader* NextBlock(const BlockHeader* block)
{
    return OffsetToBlock(BlockPayload(block), BlockSize(block) - kBlockHeaderOverhead);
}

inline BlockHeader* LinkNext(BlockHeader* block)
{
    BlockHeader* next = NextBlock(block);
    next->prevPhysical = block;
    return next;
}

inline void MarkAsFree(BlockHeader* block)
{
    SetPrevFree(LinkNext(block), true);
    SetFree(block, true);
}

inline void MarkAsUsed(BlockHeader* block)
{
    SetPrevFree(NextBlock(block), false);
    SetFree(block, false);
}

inline BlockHeader* FirstBlock(void* pool)
{
    return OffsetToBlock(pool, sizeof(Control) - kBlockHeaderOverhead);
}

// 0 when the request cannot be served by any pool.
inline size_t AdjustRequestSize(size_t size, size_t align)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    const size_t aligned = AlignUp(size, align);
    if (aligned >= kBlockSizeMax)
        return 0;
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}

inline void MappingInsert(size_t size, int* fl, int* sl)
{
    if (size < kSmallBlockSize)
    {
        *fl = 0;
        *sl = static_cast<int>(size / kAlignSize);
    }
    else
    {
        const int k = HighestBit(size);
        *sl = static_cast<int>(size >> (k - kSlIndexCountLog2)) ^ kSlIndexCount;
        *fl = k - (kFlIndexShift - 1);
    }
}

// Rounds up to the next list start so that any block of the list found is large enough.
inline void MappingSearch(size_t size, int* fl, int* sl)
{
    if (size >= (size_t(1) << kSlIndexCountLog2))
        size += (size_t(1) << (HighestBit(size) - kSlIndexCountLog2)) - 1;
    MappingInsert(size, fl, sl);
}

BlockHeader* SearchSuitableBlock(Control* control, int* fl, int* sl)
{
    if (*fl >= kFlIndexCount)
        return nullptr;
    uint32_t slMap = control->slBitmap[*fl] & (~0u << *sl);
    if (slMap == 0)
    {
        const uint32_t flMap = control->flBitmap & (~0u << (*fl + 1));
        if (flMap == 0)
            return nullptr;
        *fl = LowestBit(flMap);
        slMap = control->slBitmap[*fl];
    }
    *sl = LowestBit(slMap);
    return control->blocks[*fl][*sl];
}

void RemoveFreeBlock(Control* control, BlockHeader* block, int fl, int sl)
{
    BlockHeader* prev = block->prevFree;
    BlockHeader* next = block->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (control->blocks[fl][sl] == block)
    {
        control->blocks[fl][sl] = next;
        if (next == &control->nullBlock)
        {
            control->slBitmap[fl] &= ~(1u << sl);
            if (control->slBitmap[fl] == 0)
                control->flBitmap &= ~(1u << fl);
        }
    }
}

void InsertFreeBlock(Control* control, BlockHeader* block, int fl, int sl)
{
    BlockHeader* current = control->blocks[fl][sl];
    block->nextFree = current;
    block->prevFree = &control->nullBlock;
    current->prevFree = block;
    control->blocks[fl][sl] = block;
    control->flBitmap |= 1u << fl;
    control->slBitmap[fl] |= 1u << sl;
}

void RemoveBlock(Control* control, BlockHeader* block)
{
    int fl, sl;
    MappingInsert(BlockSize(block), &fl, &sl);
    RemoveFreeBlock(control, block, fl, sl);
}

void InsertBlock(Control* control, BlockHeader* block)
{
    int fl, sl;
    MappingInsert(BlockSize(block), &fl, &sl);
    InsertFreeBlock(control, block, fl, sl);
}

inline bool CanSplit(const BlockHeader* block, size_t size)
{
    return BlockSize(block) >= kSplitMinimum + size;
}

// Cuts the block after size bytes; the remainder becomes a free block (not yet listed).
BlockHeader* Split(BlockHeader* block, size_t size)
{
    BlockHeader* remaining = OffsetToBlock(BlockPayload(block), size - kBlockHeaderOverhead);
    const size_t remainingSize = BlockSize(block) - (size + kBlockHeaderOverhead);
    SetBlockSize(remaining, remainingSize);
    SetBlockSize(block, size);
    MarkAsFree(remaining);
    return remaining;
}

BlockHeader* Absorb(BlockHeader* prev, BlockHeader* block)
{
    prev->size += BlockSize(block) + kBlockHeaderOverhead;
    LinkNext(prev);
    return prev;
}

BlockHeader* MergePrev(Control* control, BlockHeader* block)
{
    if (!IsPrevFree(block))
        return block;
    BlockHeader* prev = block->prevPhysical;
    RemoveBlock(control, prev);
    return Absorb(prev, block);
}

BlockHeader* MergeNext(Control* control, BlockHeader* block)
{
    BlockHeader* next = NextBlock(block);
    if (!IsFree(next))
        return block;
    RemoveBlock(control, next);
    return Absorb(block, next);
}

void TrimFree(Control* control, BlockHeader* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    BlockHeader* remaining = Split(block, size);
    LinkNext(block);
    SetPrevFree(remaining, true);
    InsertBlock(control, remaining);
}

void TrimUsed(Control* control, BlockHeader* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    BlockHeader* remaining = Split(block, size);
    SetPrevFree(remaining, false);
    remaining = MergeNext(control, remaining);
    InsertBlock(control, remaining);
}

// Splits off the gap in front of an aligned payload as a free block; returns the block behind it.
BlockHeader* TrimFreeLeading(Control* control, BlockHeader* block, size_t gap)
{
    if (!CanSplit(block, gap))
        return block;
    BlockHeader* remaining = Split(block, gap - kBlockHeaderOverhead);
    SetPrevFree(remaining, true);
    LinkNext(block);
    InsertBlock(control, block);
    return remaining;
}

BlockHeader* LocateFree(Control* control, size_t size)
{
    if (size == 0)
        return nullptr;
    int fl, sl;
    MappingSearch(size, &fl, &sl);
    BlockHeader* block = SearchSuitableBlock(control, &fl, &sl);
    if (block == nullptr || block == &control->nullBlock)
        return nullptr;
    RemoveFreeBlock(control, block, fl, sl);
    return block;
}

void* PrepareUsed(Control* control, BlockHeader* block, size_t size)
{
    TrimFree(control, block, size);
    MarkAsUsed(block);
    return BlockPayload(block);
}

void PrintBlock(void* ptr, size_t size, int used, void*)
{
    PrintToConsole("\t%p %s size: %x (%p)\n", ptr, used ? "used" : "free", static_cast<unsigned int>(size),
                   static_cast<void*>(BlockFromPayload(ptr)));
}

tlsf_t Create(void* mem, size_t bytes)
{
    const size_t usable = bytes < kPoolOverhead ? 0 : (bytes - kPoolOverhead) & ~(kAlignSize - 1);
    // A free block of 4 GiB would map past the last first-level class.
    if (usable < kBlockSizeMin || usable >= kBlockSizeMax)
    {
        PrintToConsole("tlsf_create: Pool size must be at least %d bytes.\n",
                       static_cast<int>(kPoolOverhead + kBlockSizeMin));
        return nullptr;
    }

    Control* control = static_cast<Control*>(mem);
    control->nullBlock.nextFree = &control->nullBlock;
    control->nullBlock.prevFree = &control->nullBlock;
    control->flBitmap = 0;
    for (int fl = 0; fl < kFlIndexCount; ++fl)
    {
        control->slBitmap[fl] = 0;
        for (int sl = 0; sl < kSlIndexCount; ++sl)
            control->blocks[fl][sl] = &control->nullBlock;
    }

    BlockHeader* block = FirstBlock(mem);
    block->size = usable;
    SetFree(block, true);
    SetPrevFree(block, false);
    InsertBlock(control, block);

    BlockHeader* end = LinkNext(block);
    end->size = 0;
    SetFree(end, false);
    SetPrevFree(end, true);
    return mem;
}

void* Memalign(Control* control, size_t align, size_t bytes)
{
    const size_t adjust = AdjustRequestSize(bytes, kAlignSize);
    if (adjust == 0)
        return nullptr;

    const bool overAligned = align > kAlignSize;
    const size_t searchSize = overAligned ? AdjustRequestSize(adjust + align + kGapMinimum - 1, align) : adjust;
    BlockHeader* block = LocateFree(control, searchSize);
    if (block == nullptr)
        return nullptr;

    if (overAligned)
    {
        const uintptr_t ptr = reinterpret_cast<uintptr_t>(BlockPayload(block));
        uintptr_t aligned = AlignUp(ptr, align);
        if (aligned != ptr && aligned - ptr < kGapMinimum)
            aligned = AlignUp(ptr + kGapMinimum, align);
        if (aligned != ptr)
            block = TrimFreeLeading(control, block, aligned - ptr);
    }
    return PrepareUsed(control, block, adjust);
}

void Free(Control* control, void* ptr)
{
    if (ptr == nullptr)
        return;
    BlockHeader* block = BlockFromPayload(ptr);
    MarkAsFree(block);
    block = MergePrev(control, block);
    block = MergeNext(control, block);
    InsertBlock(control, block);
}

void* Realloc(Control* control, void* ptr, size_t align, size_t size)
{
    if (ptr == nullptr)
        return Memalign(control, align, size);
    if (size == 0)
    {
        Free(control, ptr);
        return nullptr;
    }

    BlockHeader* block = BlockFromPayload(ptr);
    const BlockHeader* next = NextBlock(block);
    const size_t currentSize = BlockSize(block);
    const size_t combinedSize = currentSize + BlockSize(next) + kBlockHeaderOverhead;
    const size_t adjust = AdjustRequestSize(size, kAlignSize);
    // Too large for any pool: the caller keeps the old block.
    if (adjust == 0)
        return nullptr;

    const bool isAligned = align <= kAlignSize || reinterpret_cast<uintptr_t>(ptr) % align == 0;
    if (isAligned && (adjust <= currentSize || (IsFree(next) && adjust <= combinedSize)))
    {
        if (adjust > currentSize)
        {
            MergeNext(control, block);
            MarkAsUsed(block);
        }
        TrimUsed(control, block, adjust);
        return ptr;
    }

    void* moved = Memalign(control, align, size);
    if (moved != nullptr)
    {
        std::memcpy(moved, ptr, currentSize < size ? currentSize : size);
        Free(control, ptr);
    }
    return moved;
}

int Check(const Control* control)
{
    int errors = 0;
    for (int fl = 0; fl < kFlIndexCount; ++fl)
    {
        const bool flSet = (control->flBitmap & (1u << fl)) != 0;
        const uint32_t slList = control->slBitmap[fl];
        if (flSet != (slList != 0))
            ++errors;
        for (int sl = 0; sl < kSlIndexCount; ++sl)
        {
            const bool slSet = (slList & (1u << sl)) != 0;
            const BlockHeader* block = control->blocks[fl][sl];
            if (!slSet)
            {
                if (block != &control->nullBlock)
                    ++errors;
                continue;
            }
            if (block == &control->nullBlock)
            {
                ++errors;
                continue;
            }
            for (; block != &control->nullBlock; block = block->nextFree)
            {
                const BlockHeader* next = NextBlock(block);
                if (!IsFree(block))
                    ++errors;
                if (IsPrevFree(block))
                    ++errors;
                if (IsFree(next))
                    ++errors;
                if (!IsPrevFree(next))
                    ++errors;
                if (BlockSize(block) < kBlockSizeMin)
                    ++errors;
                int blockFl, blockSl;
                MappingInsert(BlockSize(block), &blockFl, &blockSl);
                if (blockFl != fl || blockSl != sl)
                    ++errors;
            }
        }
    }
    return errors;
}

void Walk(Control* control, tlsf_walker walker, void* user)
{
    if (walker == nullptr)
        walker = PrintBlock;
    for (BlockHeader* block = FirstBlock(control); !IsLast(block); block = NextBlock(block))
        walker(BlockPayload(block), BlockSize(block), IsFree(block) ? 0 : 1, user);
}
} // namespace tlsfdetail

tlsf_t tlsf_create(void* mem, size_t bytes)
{
    return tlsfdetail::Create(mem, bytes);
}

void tlsf_destroy(tlsf_t) {}

void* tlsf_memalign(tlsf_t tlsf, size_t align, size_t bytes)
{
    return tlsfdetail::Memalign(static_cast<tlsfdetail::Control*>(tlsf), align, bytes);
}

void tlsf_free(tlsf_t tlsf, void* ptr)
{
    tlsfdetail::Free(static_cast<tlsfdetail::Control*>(tlsf), ptr);
}

void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t align, size_t size)
{
    return tlsfdetail::Realloc(static_cast<tlsfdetail::Control*>(tlsf), ptr, align, size);
}

size_t tlsf_block_size(const void* ptr)
{
    return ptr == nullptr ? 0 : tlsfdetail::BlockSize(tlsfdetail::BlockFromPayload(ptr));
}

int tlsf_check(tlsf_t tlsf)
{
    return tlsfdetail::Check(static_cast<const tlsfdetail::Control*>(tlsf));
}

void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    tlsfdetail::Walk(static_cast<tlsfdetail::Control*>(tlsf), walker, user);
}
