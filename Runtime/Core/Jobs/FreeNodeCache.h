#pragma once
#include <cstdint>

struct AtomicNode;
class AtomicStack;

// One thread's stock of free records in front of a shared free list, so that taking and returning a
// record costs no exchange on the shared list. It holds up to two batches: a loaded one it takes from
// and gives to, and a full spare; a thread that gives more than it takes hands full batches back to
// the shared list, and an empty one refills a batch in one exchange. Only its owner uses it.
class FreeNodeCache
{
public:
    static constexpr uint32_t kBatch = 32;

    FreeNodeCache() = default;
    FreeNodeCache(const FreeNodeCache&) = delete;
    FreeNodeCache& operator=(const FreeNodeCache&) = delete;

    // Null when the cache and the shared list are both empty.
    AtomicNode* Take(AtomicStack& shared);
    void Give(AtomicNode* node, AtomicStack& shared);
    // Hands everything back to the shared list.
    void Flush(AtomicStack& shared);

private:
    AtomicNode* m_Loaded = nullptr;
    AtomicNode* m_LoadedLast = nullptr;
    uint32_t m_LoadedCount = 0;
    // A full batch, or null.
    AtomicNode* m_Spare = nullptr;
    AtomicNode* m_SpareLast = nullptr;
};
