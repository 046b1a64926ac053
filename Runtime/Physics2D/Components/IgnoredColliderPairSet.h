#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Components/ColliderPairKey.h"

// The collider pairs that never collide, each stored once with the lower instance id first. Nothing in
// the engine ignores a pair by itself; a collider's deactivation forgets its pairs. Main thread.
class IgnoredColliderPairSet
{
public:
    IgnoredColliderPairSet();

    // A collider paired with itself or with null is never stored.
    void Ignore(const Collider2D* a, const Collider2D* b);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    void Forget(const Collider2D* collider);

private:
    google::dense_hash_map<ColliderPairKey, uint8_t, ColliderPairKeyHash> m_Pairs;
};
