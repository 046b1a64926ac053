#include "Runtime/Animation/Kinetra/ChainedAllocator.h"

#include <algorithm>
#include <limits>

#include "Runtime/Animation/Kinetra/AlignAddress.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace kinetra
{
namespace memory
{
namespace
{
constexpr size_t kBlockAlignment = 16;
// Beyond this a block's size with its header and slack could not be represented.
constexpr size_t kLargestRequest = std::numeric_limits<size_t>::max() / 4;
} // namespace

ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t size, size_t alignment)
{
    const size_t blockSize = std::max(m_MinimumBlockSize, size);
    if (blockSize > kLargestRequest || alignment > kLargestRequest)
        return nullptr;
    // The header, then as much slack as the data start can lose to its rounding, then the data.
    const size_t slack = std::max(alignment, kBlockAlignment) - 1;
    void* memory =
        AllocateWithLabel(sizeof(Block) + slack + blockSize, kBlockAlignment, kMemAnimation, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = AlignAddress(static_cast<uint8_t*>(memory) + sizeof(Block), alignment);
    block->capacity = blockSize;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_FirstBlock == nullptr)
        m_FirstBlock = block;
    else
        m_CurrentBlock->next = block;
    m_CurrentBlock = block;
    m_Cursor = block->dataStart;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (m_CurrentBlock != nullptr)
    {
        uint8_t* const rounded = AlignAddress(m_Cursor, alignment);
        const uint8_t* const end = m_CurrentBlock->dataStart + m_CurrentBlock->capacity;
        if (rounded <= end && size <= static_cast<size_t>(end - rounded))
        {
            m_Cursor = rounded + size;
            return rounded;
        }
    }
    // The tail of the current block is abandoned.
    Block* block = NewBlock(size, alignment);
    if (block == nullptr)
        return nullptr;
    Append(block);
    uint8_t* const result = m_Cursor;
    m_Cursor = result + size;
    return result;
}

void ChainedAllocator::Reserve(size_t size)
{
    if (size == 0 || size > kLargestRequest)
        return;
    const size_t rounded = (size + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    void* memory = AllocateWithLabel(rounded + 32, kBlockAlignment, kMemAnimation, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = AlignAddress(static_cast<uint8_t*>(memory) + sizeof(Block), kBlockAlignment);
    block->capacity = size;
    Append(block);
}

void ChainedAllocator::Release()
{
    for (Block* block = m_FirstBlock; block != nullptr;)
    {
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
    m_FirstBlock = nullptr;
    m_CurrentBlock = nullptr;
    m_Cursor = nullptr;
}
} // namespace memory
} // namespace kinetra
