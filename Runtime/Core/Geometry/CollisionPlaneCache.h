#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"

// Collision planes remembered per grid cell and direction of travel. The vertical cell is four times
// as tall as the horizontal ones. An open-addressing table: power-of-two bucket counts from 32, grown
// at half full, probed with offsets +1, +2, +3 ...
class CollisionPlaneCache
{
public:
    struct Entry
    {
        Vector3f point;
        Vector3f normal;
        int32_t a;
        int32_t b;
    };

    CollisionPlaneCache();
    ~CollisionPlaneCache();
    CollisionPlaneCache(const CollisionPlaneCache&) = delete;
    CollisionPlaneCache& operator=(const CollisionPlaneCache&) = delete;

    // Inserts or overwrites; false only when the table could not grow.
    bool Store(const Vector3f& position, const Vector3f& direction, const Vector3f& point, const Vector3f& normal,
               int32_t a, int32_t b, float cellSize);
    bool Find(const Vector3f& position, const Vector3f& direction, float cellSize, Vector3f& point, Vector3f& normal,
              int32_t& a, int32_t& b) const;

    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);
    // 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z along the dominant axis; a zero component counts as negative.
    static uint32_t DirectionCode(const Vector3f& direction);
    size_t GetCount() const { return m_Count; }
    size_t GetBucketCount() const { return m_BucketCount; }

private:
    struct Bucket
    {
        uint64_t key;
        Entry value;
        uint8_t used;
    };

    static constexpr size_t kMinimumBuckets = 32;

    Bucket* FindBucket(uint64_t key) const;
    bool Grow();

    Bucket* m_Buckets = nullptr;
    size_t m_BucketCount = 0;
    size_t m_Count = 0;
};
