#include "Runtime/GfxDevice/TextureIdMap.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace textureidmapdetail
{
Table* s_Table = nullptr;
}

using namespace textureidmapdetail;

namespace
{
constexpr uint32_t kInitialBuckets = 32;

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
