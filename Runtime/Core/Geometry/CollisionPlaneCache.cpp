#include "Runtime/Core/Geometry/CollisionPlaneCache.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/Hash.h"

namespace collisionplanecachedetail
{
constexpr uint64_t kSeed = 0xdeadbeef186726feull;

// Occupancy is kept per bucket, so every 64-bit key value is usable.
void* AllocateBuckets(size_t count, size_t bucketSize)
{
    void* memory = AllocateWithLabel(count * bucketSize, 16, kMemSTL, 0, __FILE__, __LINE__);
    if (memory != nullptr)
        std::memset(memory, 0, count * bucketSize);
    return memory;
}
} // namespace collisionplanecachedetail

CollisionPlaneCache::CollisionPlaneCache()
{
    m_Buckets = static_cast<Bucket*>(collisionplanecachedetail::AllocateBuckets(kMinimumBuckets, sizeof(Bucket)));
    m_BucketCount = m_Buckets != nullptr ? kMinimumBuckets : 0;
}

CollisionPlaneCache::~CollisionPlaneCache()
{
    FreeWithLabel(m_Buckets, kMemSTL);
}

uint32_t CollisionPlaneCache::DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0u : 1u;
    if (ay >= az)
        return d.y > 0.0f ? 2u : 3u;
    return d.z > 0.0f ? 4u : 5u;
}

uint64_t CollisionPlaneCache::ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize)
{
    const int32_t cell[3] = {
        static_cast<int32_t>(std::floor(position.x / cellSize)),
        static_cast<int32_t>(std::floor(position.y / (4.0f * cellSize))),
        static_cast<int32_t>(std::floor(position.z / cellSize)),
    };
    return MurmurHash64A(cell, sizeof(cell), collisionplanecachedetail::kSeed) ^ DirectionCode(direction);
}

CollisionPlaneCache::Bucket* CollisionPlaneCache::FindBucket(uint64_t key) const
{
    if (m_BucketCount == 0)
        return nullptr;
    const size_t mask = m_BucketCount - 1;
    size_t index = static_cast<size_t>(key >> 32) & mask;
    for (size_t step = 1; step <= m_BucketCount; step++)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.used == 0 || bucket.key == key)
            return &bucket;
        index = (index + step) & mask;
    }
    return nullptr;
}

bool CollisionPlaneCache::Grow()
{
    const size_t newCount = m_BucketCount != 0 ? m_BucketCount * 2 : kMinimumBuckets;
    Bucket* buckets = static_cast<Bucket*>(collisionplanecachedetail::AllocateBuckets(newCount, sizeof(Bucket)));
    if (buckets == nullptr)
        return false;
    Bucket* old = m_Buckets;
    const size_t oldCount = m_BucketCount;
    m_Buckets = buckets;
    m_BucketCount = newCount;
    for (size_t i = 0; i < oldCount; i++)
    {
        if (old[i].used != 0)
            *FindBucket(old[i].key) = old[i];
    }
    FreeWithLabel(old, kMemSTL);
    return true;
}

bool CollisionPlaneCache::Store(const Vector3f& position, const Vector3f& direction, const Vector3f& point,
                                const Vector3f& normal, int32_t a, int32_t b, float cellSize)
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    if (2 * (m_Count + 1) > m_BucketCount && !Grow())
        return false;
    Bucket* bucket = FindBucket(key);
    if (bucket == nullptr)
        return false;
    if (bucket->used == 0)
    {
        bucket->used = 1;
        bucket->key = key;
        m_Count++;
    }
    bucket->value = Entry{point, normal, a, b};
    return true;
}

bool CollisionPlaneCache::Find(const Vector3f& position, const Vector3f& direction, float cellSize, Vector3f& point,
                               Vector3f& normal, int32_t& a, int32_t& b) const
{
    const Bucket* bucket = FindBucket(ComputeKey(position, direction, cellSize));
    if (bucket == nullptr || bucket->used == 0)
        return false;
    point = bucket->value.point;
    normal = bucket->value.normal;
    a = bucket->value.a;
    b = bucket->value.b;
    return true;
}
