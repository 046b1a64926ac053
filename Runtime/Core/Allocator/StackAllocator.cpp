#include "Runtime/Core/Allocator/StackAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace stackallocator
{
constexpr size_t kHeaderSize = 16;
// The header keeps the size doubled in 32 bits; anything larger is left to the overflow allocator.
constexpr size_t kMaxInBlockSize = 0x7FFFFFFF;
constexpr uint32_t kFreedBit = 1;

struct Header
{
    char* previous;
    uint32_t sizeAndFreed;
    uint32_t padding;
};
static_assert(sizeof(Header) == kHeaderSize);

// Callers may ask for alignments below that of a pointer, so headers are copied rather than cast.
Header ReadHeader(const void* p)
{
    Header header;
    std::memcpy(&header, static_cast<const char*>(p) - kHeaderSize, sizeof(header));
    return header;
}

void WriteHeader(void* p, const Header& header)
{
    std::memcpy(static_cast<char*>(p) - kHeaderSize, &header, sizeof(header));
}

size_t HeaderSize(const void* p)
{
    return ReadHeader(p).sizeAndFreed >> 1;
}

// Alignments are multiples of 16 but not always powers of two.
uintptr_t AlignDown(uintptr_t value, size_t alignment)
{
    if ((alignment & (alignment - 1)) == 0)
        return value & ~(static_cast<uintptr_t>(alignment) - 1);
    return value - value % alignment;
}

uintptr_t AlignUp(uintptr_t value, size_t alignment)
{
    return AlignDown(value + alignment - 1, alignment);
}

size_t AlignmentOf(int alignment)
{
    return alignment > 0 ? static_cast<size_t>(alignment) : 1;
}

int OverflowAlignment(int alignment)
{
    return std::max(alignment, 16);
}
} // namespace stackallocator

StackAllocator::StackAllocator(size_t blockSize, MemLabel overflowLabel, const char* name)
    : BaseAllocator(name), m_Block(static_cast<char*>(std::malloc(blockSize))),
      m_BlockSize(m_Block != nullptr ? blockSize : 0), m_OverflowLabel(overflowLabel)
{
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator()
{
    std::free(m_Block);
}

BaseAllocator* StackAllocator::OverflowAllocator() const
{
    return AllocatorRegistryInstance().GetAllocator(m_OverflowLabel);
}

bool StackAllocator::InBlock(const void* p) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const uintptr_t block = reinterpret_cast<uintptr_t>(m_Block);
    return address >= block && address - block < m_BlockSize;
}

char* StackAllocator::Top() const
{
    return m_LastAllocation != nullptr ? m_LastAllocation + stackallocator::HeaderSize(m_LastAllocation) : m_Block;
}

void* StackAllocator::Allocate(size_t size, int alignment)
{
    // Testing the size first keeps the arithmetic below from wrapping.
    if (size <= stackallocator::kMaxInBlockSize && size < m_BlockSize)
    {
        const size_t align = stackallocator::AlignmentOf(alignment);
        const uintptr_t start = stackallocator::AlignUp(reinterpret_cast<uintptr_t>(Top()), align);
        const size_t headerSpace = stackallocator::AlignUp(stackallocator::kHeaderSize, align);
        const size_t needed = stackallocator::AlignDown(size + align - 1 + headerSpace, align);
        const uintptr_t end = reinterpret_cast<uintptr_t>(m_Block) + m_BlockSize;
        if (start < end && end - start >= needed)
        {
            char* p = reinterpret_cast<char*>(start + headerSpace);
            stackallocator::WriteHeader(p, {m_LastAllocation, static_cast<uint32_t>(size << 1), 0});
            m_LastAllocation = p;
            RegisterAllocation(size, stackallocator::kHeaderSize);
            return p;
        }
    }
    BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr ? overflow->Allocate(size, stackallocator::OverflowAlignment(alignment)) : nullptr;
}

void StackAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (!InBlock(p))
    {
        if (BaseAllocator* overflow = OverflowAllocator())
            overflow->Deallocate(p);
        return;
    }

    stackallocator::Header header = stackallocator::ReadHeader(p);
    RegisterDeallocation(header.sizeAndFreed >> 1, stackallocator::kHeaderSize);
    header.sizeAndFreed |= stackallocator::kFreedBit;
    stackallocator::WriteHeader(p, header);
    if (p != m_LastAllocation)
        return;

    // Space below the newest allocation comes back only once everything above it is gone.
    char* last = header.previous;
    while (last != nullptr && (stackallocator::ReadHeader(last).sizeAndFreed & stackallocator::kFreedBit) != 0)
        last = stackallocator::ReadHeader(last).previous;
    m_LastAllocation = last;
}

bool StackAllocator::TryDeallocate(void* p)
{
    Deallocate(p);
    return true;
}

void* StackAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    if (!InBlock(p))
    {
        BaseAllocator* overflow = OverflowAllocator();
        return overflow != nullptr ? overflow->Reallocate(p, size, stackallocator::OverflowAlignment(alignment))
                                   : nullptr;
    }

    stackallocator::Header header = stackallocator::ReadHeader(p);
    const size_t oldSize = header.sizeAndFreed >> 1;
    const size_t freeBytes = static_cast<size_t>(m_Block + m_BlockSize - Top());
    const bool aligned = reinterpret_cast<uintptr_t>(p) % stackallocator::AlignmentOf(alignment) == 0;
    if (aligned && oldSize + freeBytes > size && size <= stackallocator::kMaxInBlockSize &&
        (size <= oldSize || p == m_LastAllocation))
    {
        header.sizeAndFreed = static_cast<uint32_t>(size << 1);
        stackallocator::WriteHeader(p, header);
        m_UsedBytes = m_UsedBytes - oldSize + size;
        m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes);
        return p;
    }

    return MoveToNewBlock(p, oldSize, size, alignment);
}

bool StackAllocator::Contains(const void* p) const
{
    // Block memory below the top is live only while something is allocated.
    if (m_LastAllocation != nullptr && InBlock(p))
        return true;
    const BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Contains(p);
}

size_t StackAllocator::GetPtrSize(const void* p) const
{
    if (InBlock(p))
        return stackallocator::HeaderSize(p);
    const BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr ? overflow->GetPtrSize(p) : 0;
}
