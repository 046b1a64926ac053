#include "Runtime/ParticleSystem/Buffer/ParticleBitSet.h"

#include <algorithm>
#include <cstring>

void ParticleBitSet::Resize(size_t bitCount)
{
    if (bitCount == 0)
    {
        Free();
        return;
    }
    const size_t wordCount = (bitCount + 31) / 32;
    uint32_t* words =
        static_cast<uint32_t*>(AllocateWithLabel(wordCount * sizeof(uint32_t), 4, m_Label, 0, __FILE__, __LINE__));
    const size_t kept = std::min(wordCount, m_WordCount);
    if (kept != 0)
        std::memcpy(words, m_Words, kept * sizeof(uint32_t));
    std::memset(words + kept, 0, (wordCount - kept) * sizeof(uint32_t));
    const size_t oldBits = m_BitCount;
    Free();
    m_Words = words;
    m_BitCount = bitCount;
    m_WordCount = wordCount;
    // The old last word may hold bits the old count never covered; the new count may cut a word.
    for (size_t i = oldBits; i < std::min(bitCount, kept * 32); ++i)
        Set(i, false);
    if ((bitCount & 31) != 0)
        m_Words[wordCount - 1] &= (1u << (bitCount & 31)) - 1u;
}

void ParticleBitSet::Free()
{
    if (m_Words != nullptr)
        FreeWithLabel(m_Words, m_Label);
    m_Words = nullptr;
    m_BitCount = 0;
    m_WordCount = 0;
}

void ParticleBitSet::ClearAll()
{
    if (m_WordCount != 0)
        std::memset(m_Words, 0, m_WordCount * sizeof(uint32_t));
}
