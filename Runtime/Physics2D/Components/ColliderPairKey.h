#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include <sparsehash/dense_hash_map>

class Collider2D;

// Two colliders, the one with the lower instance id first.
struct ColliderPairKey
{
    const Collider2D* first = nullptr;
    const Collider2D* second = nullptr;

    bool operator==(const ColliderPairKey& other) const { return first == other.first && second == other.second; }
};

struct ColliderPairKeyHash
{
    size_t operator()(const ColliderPairKey& key) const
    {
        const size_t a = std::hash<const void*>()(key.first);
        return a ^ (std::hash<const void*>()(key.second) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
};

ColliderPairKey MakeColliderPairKey(const Collider2D* a, const Collider2D* b);

// A dense hash map keyed by collider pairs, with the empty key two nulls and the deleted key two
// all-ones pointers.
template <class Value>
void SetColliderPairMapKeys(google::dense_hash_map<ColliderPairKey, Value, ColliderPairKeyHash>& map)
{
    map.set_empty_key(ColliderPairKey{});
    const auto* allOnes = reinterpret_cast<const Collider2D*>(~uintptr_t(0));
    map.set_deleted_key(ColliderPairKey{allOnes, allOnes});
}
