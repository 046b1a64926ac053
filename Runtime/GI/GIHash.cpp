#include "Runtime/GI/GIHash.h"

#include <cstring>

#include "Runtime/Core/Utilities/SpookyHash.h"

namespace
{
void ToWords(const Hash128& hash, uint64_t& first, uint64_t& second)
{
    std::memcpy(&first, hash.bytes, 8);
    std::memcpy(&second, hash.bytes + 8, 8);
}
} // namespace

void GIHashChain::Add(const void* bytes, size_t length)
{
    uint64_t first = 0, second = 0;
    ToWords(m_Hash, first, second);
    SpookyHash128(bytes, length, &first, &second);
    std::memcpy(m_Hash.bytes, &first, 8);
    std::memcpy(m_Hash.bytes + 8, &second, 8);
}

bool HashLess(const Hash128& a, const Hash128& b)
{
    uint64_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    ToWords(a, a1, a2);
    ToWords(b, b1, b2);
    return a1 != b1 ? a1 < b1 : a2 < b2;
}

int32_t QuantizeForGIHash(float value)
{
    return int32_t(value * 1000.0f + 0.5f);
}
