#include "Runtime/ParticleSystem/Modules/ParticleCollisionCache.h"

#include <cmath>
#include <utility>

#include "Runtime/Core/Utilities/Hash.h"

namespace
{
constexpr uint64_t kCellSeed = 0xDEADBEEF186726FEull;
constexpr float kSmallestVoxel = 0.01f;

// Cells far outside the int32 range share the last one rather than overflow the conversion.
int32_t Cell(float coordinate, float size)
{
    const float cell = std::floor(coordinate / size);
    if (!(cell > -2147483520.0f))
        return cell < 0 ? INT32_MIN : 0;
    if (cell >= 2147483520.0f)
        return INT32_MAX;
    return static_cast<int32_t>(cell);
}

uint64_t DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0 ? 0 : 1;
    if (ay >= az)
        return d.y > 0 ? 2 : 3;
    return d.z > 0 ? 4 : 5;
}
} // namespace

uint64_t ParticleCollisionCache::Key(const Vector3f& start, const Vector3f& direction, float voxelSize)
{
    const float v = voxelSize >= kSmallestVoxel ? voxelSize : kSmallestVoxel;
    const int32_t cell[3] = {Cell(start.x, v), Cell(start.y, 4 * v), Cell(start.z, v)};
    return MurmurHash64A(cell, sizeof(cell), kCellSeed) ^ DirectionCode(direction);
}

size_t ParticleCollisionCache::FindSlot(uint64_t key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t slot = size_t(key) & mask;
    while (m_Buckets[slot].used && m_Buckets[slot].key != key)
        slot = (slot + 1) & mask;
    return slot;
}

void ParticleCollisionCache::Grow()
{
    const dynamic_array<Bucket> old(std::move(m_Buckets));
    m_Buckets = dynamic_array<Bucket>(kMemParticles);
    m_Buckets.resize(old.empty() ? kMinBuckets : old.size() * 2, true);
    for (Bucket& bucket : m_Buckets)
        bucket.used = false;
    for (const Bucket& bucket : old)
        if (bucket.used)
            m_Buckets[FindSlot(bucket.key)] = bucket;
}

void ParticleCollisionCache::Insert(uint64_t key, const CachedParticleContact& contact, uint32_t stamp)
{
    if (m_Buckets.empty())
        Grow();
    size_t slot = FindSlot(key);
    if (!m_Buckets[slot].used)
    {
        if (m_Count >= kMaxContacts)
        {
            Clear();
            slot = FindSlot(key);
        }
        else if (2 * (m_Count + 1) > m_Buckets.size())
        {
            Grow();
            slot = FindSlot(key);
        }
        ++m_Count;
    }
    m_Buckets[slot] = {key, contact, stamp, true};
}

bool ParticleCollisionCache::Lookup(uint64_t key, uint32_t now, CachedParticleContact& contact) const
{
    if (m_Buckets.empty())
        return false;
    const Bucket& bucket = m_Buckets[FindSlot(key)];
    if (!bucket.used || now - bucket.stamp >= kLifetime)
        return false;
    contact = bucket.contact;
    return true;
}

void ParticleCollisionCache::Clear()
{
    for (Bucket& bucket : m_Buckets)
        bucket.used = false;
    m_Count = 0;
}
