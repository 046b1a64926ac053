#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Transfer/Hash128.h"

// A running content hash: each value hashed with SpookyHash128, the running value as its two seeds and
// replaced by the result, so that equal inputs in equal order give equal hashes across frames.
class GIHashChain
{
public:
    GIHashChain() = default;
    // Goes on from a hash computed before.
    explicit GIHashChain(const Hash128& start) : m_Hash(start) {}

    void Add(const void* bytes, size_t length);
    template <class T> void Add(const T& value) { Add(&value, sizeof(value)); }

    const Hash128& Get() const { return m_Hash; }

private:
    Hash128 m_Hash;
};

// Ordered as two unsigned 64-bit words, the first word first.
bool HashLess(const Hash128& a, const Hash128& b);
// Positions and matrices enter hashes in thousandths, so that float noise below that does not count.
int32_t QuantizeForGIHash(float value);
