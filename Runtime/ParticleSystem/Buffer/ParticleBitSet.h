#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"

// One bit per particle in 32-bit words. Bits past the bit count in the last word stay zero, so that
// whole words can be copied and tested.
class ParticleBitSet
{
public:
    ParticleBitSet() = default;
    ParticleBitSet(const ParticleBitSet&) = delete;
    ParticleBitSet& operator=(const ParticleBitSet&) = delete;
    ~ParticleBitSet() { Free(); }

    // Keeps the bits below both counts; every other bit is zero. A count of 0 frees the words.
    void Resize(size_t bitCount);
    void Free();
    void ClearAll();

    bool Get(size_t index) const { return (m_Words[index >> 5] >> (index & 31)) & 1u; }
    void Set(size_t index, bool value)
    {
        const uint32_t mask = 1u << (index & 31);
        m_Words[index >> 5] = value ? (m_Words[index >> 5] | mask) : (m_Words[index >> 5] & ~mask);
    }

    size_t bitCount() const { return m_BitCount; }
    size_t wordCount() const { return m_WordCount; }
    const uint32_t* words() const { return m_Words; }

private:
    MemLabel m_Label = kMemDefault;
    uint32_t* m_Words = nullptr;
    size_t m_BitCount = 0;
    size_t m_WordCount = 0;
};
