#pragma once
#include <bit>
#include <cstdint>

#include <emmintrin.h>

// The process-wide table from texture id to the executing device's record for it. Touched only by the
// thread that executes device commands; no lock. Ids -1 and -2 are the table's own markers and are
// never stored.
class TextureIdMap
{
public:
    static void* Find(int32_t id);
    // Inserts the id, or replaces the stored pointer when the id is present.
    static void Update(int32_t id, void* value);
    // Whether the id was present.
    static bool Remove(int32_t id);
};

// Created by the device factory once the main device and its capabilities are in place; destroyed after
// the device, freeing only the table, never the stored pointers.
void CreateTextureIdMap();
void DestroyTextureIdMap();
bool HasTextureIdMap();

// Robert Jenkins' 32-bit integer hash, the table's bucket hash.
inline uint32_t TextureIdHash(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

// Find is inline: every texture bind on the executing thread looks its id up, and a call per look-up
// costs as much as the look-up's own arithmetic.
namespace textureidmapdetail
{
constexpr int32_t kEmptyId = -1;
constexpr int32_t kDeletedId = -2;
constexpr uint32_t kGroupSize = 8;

// Open addressing over a power-of-two array of buckets in groups of eight ids, two 16-byte compares per
// group. The hash picks the first group; the next ones follow in triangular steps (+1, +2, ...), which
// visit every group, and inside a group the buckets are taken in order. An empty bucket is never
// refilled except by a rehash, so an id always lies before the first empty bucket of its sequence.
// Rehashing keeps at most half the buckets taken by ids and deleted markers (a rehash that finds no
// memory still leaves one empty), so every sequence meets an empty bucket. Free and deleted buckets
// hold a null value. The values sit in their own array so that the ids of a group share one cache line.
struct Table
{
    int32_t* ids;
    void** values;
    uint32_t groupMask;
    uint32_t live;
    uint32_t deleted;

    uint32_t BucketCount() const { return (groupMask + 1) * kGroupSize; }
};

extern Table* s_Table;

// The lanes of a group that hold the id or are empty, as bits.
[[gnu::always_inline]] inline uint32_t MatchingLanes(const int32_t* group, __m128i wanted, __m128i empty)
{
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(group));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(group + 4));
    const __m128i lowHits = _mm_or_si128(_mm_cmpeq_epi32(low, wanted), _mm_cmpeq_epi32(low, empty));
    const __m128i highHits = _mm_or_si128(_mm_cmpeq_epi32(high, wanted), _mm_cmpeq_epi32(high, empty));
    return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(lowHits))) |
           static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(highHits))) << 4;
}

// The bucket holding the id or, when it is absent, the empty bucket that ends its sequence. Ids come
// before empty buckets in a group, so the lowest bucket that is either one is the answer. At half
// load one look-up in twenty to fifty goes past the first group, against one in ten with groups of
// four: the second compare costs less than the mispredicted branches it saves.
[[gnu::always_inline]] inline uint32_t Locate(const Table& table, int32_t id)
{
    const __m128i wanted = _mm_set1_epi32(id);
    const __m128i empty = _mm_set1_epi32(kEmptyId);
    uint32_t group = TextureIdHash(static_cast<uint32_t>(id)) & table.groupMask;
    for (uint32_t step = 1;; ++step)
    {
        const uint32_t lanes = MatchingLanes(table.ids + group * kGroupSize, wanted, empty);
        if (lanes != 0)
            return group * kGroupSize + static_cast<uint32_t>(std::countr_zero(lanes));
        group = (group + step) & table.groupMask;
    }
}
} // namespace textureidmapdetail

// The markers need no test here: the empty or deleted bucket they land on holds null.
inline void* TextureIdMap::Find(int32_t id)
{
    const textureidmapdetail::Table& table = *textureidmapdetail::s_Table;
    return table.values[textureidmapdetail::Locate(table, id)];
}
