#include "Runtime/Core/Geometry/WeldVertices.h"

#include <cstring>

namespace weldverticesdetail
{
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

uint32_t PositionBucket(const Vector3f& p, uint32_t mask)
{
    const uint32_t hash = (FloatBits(p.x) + 11u * FloatBits(p.y) - 17u * FloatBits(p.z)) & 0x7fffffffu;
    return (hash ^ (hash >> 12) ^ (hash >> 22)) & mask;
}

bool SamePosition(const Vector3f& a, const Vector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace weldverticesdetail

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t count = positions.size();
    // 16-bit indices reach 65536 positions at most; an index past the positions would be read
    // outside the remap table.
    if (count > 0x10000)
        return false;
    for (size_t k = 0; k < indices.size(); k++)
    {
        if (indices[k] >= count)
            return false;
    }

    size_t bucketCount = 1;
    while (bucketCount < count)
        bucketCount <<= 1;
    const uint32_t mask = static_cast<uint32_t>(bucketCount - 1);
    dynamic_array<int> heads(kMemTempAlloc);
    dynamic_array<int> next(kMemTempAlloc);
    if (!heads.resize_fill(bucketCount, -1, true) || !next.resize_fill(count, -1, true) || !remap.resize(count, true))
        return false;

    size_t kept = 0;
    for (size_t i = 0; i < count; i++)
    {
        const Vector3f position = positions[i];
        const uint32_t bucket = weldverticesdetail::PositionBucket(position, mask);
        int match = heads[bucket];
        while (match >= 0 && !weldverticesdetail::SamePosition(positions[static_cast<size_t>(match)], position))
            match = next[static_cast<size_t>(match)];
        if (match >= 0)
        {
            remap[i] = static_cast<uint16_t>(match);
            continue;
        }
        positions[kept] = position;
        remap[i] = static_cast<uint16_t>(kept);
        next[kept] = heads[bucket];
        heads[bucket] = static_cast<int>(kept);
        kept++;
    }

    if (kept == count)
        return false;
    positions.resize(kept, true);
    for (size_t k = 0; k < indices.size(); k++)
        indices[k] = remap[indices[k]];
    return true;
}
