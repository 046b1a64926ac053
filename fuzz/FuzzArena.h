#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sanitizer/asan_interface.h>

// A buffer a target keeps across inputs in place of allocating one per input: the bytes handed out end
// where the allocation ends, and everything before them is poisoned, so a read or write past either end
// is reported as it would be on a fresh allocation of exactly that size. Contents are not cleared. The
// memory comes from the C heap, whose blocks the address sanitizer fences (the engine's small-block
// heap packs its blocks side by side).
class FuzzArena
{
public:
    FuzzArena() = default;
    FuzzArena(const FuzzArena&) = delete;
    FuzzArena& operator=(const FuzzArena&) = delete;
    ~FuzzArena() { Release(); }

    // Never null, even for size 0.
    uint8_t* Take(size_t size)
    {
        if (size > m_Capacity || m_Bytes == nullptr)
        {
            Release();
            m_Capacity = size > 0 ? size : 1;
            m_Bytes = static_cast<uint8_t*>(std::malloc(m_Capacity));
            if (m_Bytes == nullptr)
                std::abort();
        }
        ASAN_UNPOISON_MEMORY_REGION(m_Bytes, m_Capacity);
        ASAN_POISON_MEMORY_REGION(m_Bytes, m_Capacity - size);
        return m_Bytes + (m_Capacity - size);
    }

private:
    void Release()
    {
        ASAN_UNPOISON_MEMORY_REGION(m_Bytes, m_Capacity);
        std::free(m_Bytes);
        m_Bytes = nullptr;
        m_Capacity = 0;
    }

    uint8_t* m_Bytes = nullptr;
    size_t m_Capacity = 0;
};
