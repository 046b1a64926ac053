#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"

namespace kinetra
{
namespace memory
{
// Hands out memory from a growing chain of blocks (label "Animation") and frees it only as a whole,
// so a clip's many small constant records come from a few large blocks and go away in one walk.
// Used only by the thread that builds its owner's data.
class ChainedAllocator final : public Allocator
{
public:
    explicit ChainedAllocator(size_t minimumBlockSize) : m_MinimumBlockSize(minimumBlockSize) {}
    ~ChainedAllocator() override { Release(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment) override;
    // Memory comes back only with Release.
    void Deallocate(void*) override {}
    // Makes one block that holds exactly the next size bytes of allocations the current one, so a
    // blob of known size lands in one block. Nothing changes for 0 or when the block cannot be had.
    void Reserve(size_t size);
    // Frees every block; the next Allocate starts a new chain.
    void Release();

private:
    // The header every block begins with; the data area follows it.
    struct Block
    {
        Block* next;
        uint8_t* dataStart;
        size_t capacity;
    };
    static_assert(sizeof(Block) == 24);

    // A block of at least the minimum size whose data area holds size bytes at the alignment.
    Block* NewBlock(size_t size, size_t alignment);
    void Append(Block* block);

    Block* m_FirstBlock = nullptr;
    Block* m_CurrentBlock = nullptr;
    uint8_t* m_Cursor = nullptr;
    size_t m_MinimumBlockSize;
};
} // namespace memory
} // namespace kinetra
