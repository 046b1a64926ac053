#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

// A world contact remembered for the cell and direction of travel it was found in.
struct CachedParticleContact
{
    Vector3f normal;
    Vector3f point;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

// The contacts world collision found, by voxel of a segment's start (cells four times taller in y) and
// the dominant direction of the segment: particles that do not query the world this step reuse what a
// neighbour found. An open-addressing map of at least 32 buckets, doubled past half full. Colliders move
// and vanish without telling the particles, so a contact answers only while it is younger than
// kLifetime stamps, and the map starts over once it holds kMaxContacts. One system's job uses it.
class ParticleCollisionCache
{
public:
    static constexpr size_t kMinBuckets = 32;
    static constexpr size_t kMaxContacts = size_t(1) << 14;
    static constexpr uint32_t kLifetime = 32;

    // The key of a segment starting at start along direction, in cells of voxelSize (at least 0.01).
    static uint64_t Key(const Vector3f& start, const Vector3f& direction, float voxelSize);

    // Replaces what the key held.
    void Insert(uint64_t key, const CachedParticleContact& contact, uint32_t stamp);
    // False when the key holds nothing, or only a contact older than kLifetime stamps before now.
    bool Lookup(uint64_t key, uint32_t now, CachedParticleContact& contact) const;
    void Clear();
    size_t GetCount() const { return m_Count; }

private:
    struct Bucket
    {
        uint64_t key;
        CachedParticleContact contact;
        uint32_t stamp;
        bool used;
    };
    size_t FindSlot(uint64_t key) const;
    void Grow();

    dynamic_array<Bucket> m_Buckets{kMemParticles};
    size_t m_Count = 0;
};
