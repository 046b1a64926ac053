#include "Runtime/GfxDevice/TextureIdMap.h"

#include <bit>
#include <new>

#include <emmintrin.h>

#include "Runtime/Core/Allocator/MemoryManager.h"

uint32_t TextureIdHash(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

namespace
{
constexpr int32_t kEmptyId = -1;
constexpr int32_t kDeletedId = -2;
constexpr uint32_t kInitialBuckets = 32;
constexpr uint32_t kGroupSize = 4;

// Open addressing over a power-of-two array of buckets in groups of four ids, one 16-byte compare per
// group. The hash picks the first group; the next ones follow in triangular steps (+1, +2, ...), which
// visit every group, and inside a group the buckets are taken in order. An empty bucket is never
// refilled except by a rehash, so an id always lies before the first empty bucket of its sequence.
// Rehashing keeps at most half the buckets taken by ids and deleted markers (a rehash that finds no
// memory still leaves one empty), so every sequence meets an empty bucket. Free and deleted buckets
// hold a null value. The values sit in their own array so that the ids of a group share one load.
struct Table
{
    int32_t* ids;
    void** values;
    uint32_t groupMask;
    uint32_t live;
    uint32_t deleted;

    uint32_t BucketCount() const { return (groupMask + 1) * kGroupSize; }
};

Table* s_Table = nullptr;

bool IsStorable(int32_t id)
{
    return id != kEmptyId && id != kDeletedId;
}

// One block under the container label: the ids, then the values.
bool AllocateBuckets(Table& table, uint32_t count)
{
    void* block = TESSALY_MALLOC(kMemSTL, count * (sizeof(int32_t) + sizeof(void*)));
    if (block == nullptr)
        return false;
    table.ids = static_cast<int32_t*>(block);
    table.values = reinterpret_cast<void**>(table.ids + count);
    table.groupMask = count / kGroupSize - 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        table.ids[i] = kEmptyId;
        table.values[i] = nullptr;
    }
    return true;
}

// The lanes of a group that hold the id or are empty, as bits.
[[gnu::always_inline]] inline uint32_t MatchingLanes(const int32_t* group, __m128i wanted, __m128i empty)
{
    const __m128i ids = _mm_load_si128(reinterpret_cast<const __m128i*>(group));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi32(ids, wanted), _mm_cmpeq_epi32(ids, empty));
    return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(hits)));
}

// The bucket holding the id or, when it is absent, the empty bucket that ends its sequence. Ids come
// before empty buckets in a group, so the lowest bucket that is either one is the answer. At half
// load about one look-up in ten goes past the first group; comparing the neighbouring group as well
// on every look-up costs more on current processors than that branch does.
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

// Where an absent id goes: the first deleted or empty bucket of its sequence.
uint32_t FreeBucketFor(Table& table, int32_t id)
{
    uint32_t group = TextureIdHash(static_cast<uint32_t>(id)) & table.groupMask;
    for (uint32_t step = 1;; ++step)
    {
        for (uint32_t lane = 0; lane < kGroupSize; ++lane)
        {
            const uint32_t bucket = group * kGroupSize + lane;
            if (!IsStorable(table.ids[bucket]))
            {
                if (table.ids[bucket] == kDeletedId)
                    table.deleted--;
                return bucket;
            }
        }
        group = (group + step) & table.groupMask;
    }
}

// Rebuilds the array at the smallest size from 32 up that leaves room for one more id, dropping the
// deleted markers. On failure the old array stays.
void Rehash(Table& table)
{
    uint32_t count = kInitialBuckets;
    while ((table.live + 1) * 2 > count)
        count *= 2;
    const Table old = table;
    if (!AllocateBuckets(table, count))
    {
        table = old;
        return;
    }
    table.deleted = 0;
    for (uint32_t i = 0; i < old.BucketCount(); ++i)
    {
        if (IsStorable(old.ids[i]))
        {
            const uint32_t bucket = FreeBucketFor(table, old.ids[i]);
            table.ids[bucket] = old.ids[i];
            table.values[bucket] = old.values[i];
        }
    }
    TESSALY_FREE(kMemSTL, old.ids);
}
} // namespace

void CreateTextureIdMap()
{
    if (s_Table != nullptr)
        return;
    void* block = TESSALY_MALLOC(kMemRenderer, sizeof(Table));
    if (block == nullptr)
        return;
    Table* table = new (block) Table{};
    if (!AllocateBuckets(*table, kInitialBuckets))
    {
        TESSALY_FREE(kMemRenderer, block);
        return;
    }
    s_Table = table;
}

void DestroyTextureIdMap()
{
    if (s_Table == nullptr)
        return;
    TESSALY_FREE(kMemSTL, s_Table->ids);
    TESSALY_FREE(kMemRenderer, s_Table);
    s_Table = nullptr;
}

bool HasTextureIdMap()
{
    return s_Table != nullptr;
}

// The markers need no test here: the empty or deleted bucket they land on holds null.
void* TextureIdMap::Find(int32_t id)
{
    return s_Table->values[Locate(*s_Table, id)];
}

void TextureIdMap::Update(int32_t id, void* value)
{
    // The markers cannot be keys: they would read as free or deleted buckets.
    if (!IsStorable(id))
        return;
    Table& table = *s_Table;
    const uint32_t found = Locate(table, id);
    if (table.ids[found] == id)
    {
        table.values[found] = value;
        return;
    }
    if ((table.live + table.deleted + 1) * 2 > table.BucketCount())
    {
        Rehash(table);
        // Out of memory with no empty bucket to spare: the id is not stored.
        if (table.live + table.deleted + 1 >= table.BucketCount())
            return;
    }
    const uint32_t bucket = FreeBucketFor(table, id);
    table.ids[bucket] = id;
    table.values[bucket] = value;
    table.live++;
}

bool TextureIdMap::Remove(int32_t id)
{
    if (!IsStorable(id))
        return false;
    Table& table = *s_Table;
    const uint32_t bucket = Locate(table, id);
    if (table.ids[bucket] != id)
        return false;
    table.ids[bucket] = kDeletedId;
    table.values[bucket] = nullptr;
    table.live--;
    table.deleted++;
    return true;
}
