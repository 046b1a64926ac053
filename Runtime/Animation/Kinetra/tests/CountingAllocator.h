#pragma once
#include <cstdlib>
#include <set>

#include "Runtime/Animation/Kinetra/Allocator.h"

namespace kinetratests
{
// The heap, with the blocks still held, so a test sees that a destructor freed all it made.
class CountingAllocator final : public kinetra::memory::Allocator
{
public:
    ~CountingAllocator() override
    {
        for (void* block : m_Live)
            std::free(block);
    }
    void* Allocate(size_t size, size_t alignment) override
    {
        alignment = alignment < sizeof(void*) ? sizeof(void*) : alignment;
        void* block = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment + alignment);
        m_Live.insert(block);
        return block;
    }
    void Deallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return;
        if (m_Live.erase(pointer) == 0)
        {
            ++m_Foreign;
            return;
        }
        std::free(pointer);
    }
    size_t Live() const { return m_Live.size(); }
    size_t Foreign() const { return m_Foreign; }

private:
    std::set<void*> m_Live;
    size_t m_Foreign = 0;
};
} // namespace kinetratests
