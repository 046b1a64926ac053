#include "Runtime/GfxDevice/TextureIdMap.h"

#include <sparsehash/dense_hash_map>

#include <new>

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
struct TextureIdHasher
{
    size_t operator()(int32_t id) const { return TextureIdHash(static_cast<uint32_t>(id)); }
};

// The library's own allocator: it needs pointer and reference members that the engine's labelled
// allocator does not declare.
using Table = google::dense_hash_map<int32_t, void*, TextureIdHasher>;

constexpr int32_t kEmptyId = -1;
constexpr int32_t kDeletedId = -2;

Table* s_Table = nullptr;

bool IsStorable(int32_t id)
{
    return id != kEmptyId && id != kDeletedId;
}
} // namespace

void CreateTextureIdMap()
{
    if (s_Table != nullptr)
        return;
    s_Table = new (TESSALY_MALLOC(kMemRenderer, sizeof(Table))) Table();
    s_Table->set_empty_key(kEmptyId);
    s_Table->set_deleted_key(kDeletedId);
}

void DestroyTextureIdMap()
{
    if (s_Table == nullptr)
        return;
    s_Table->~Table();
    TESSALY_FREE(kMemRenderer, s_Table);
    s_Table = nullptr;
}

bool HasTextureIdMap()
{
    return s_Table != nullptr;
}

void* TextureIdMap::Find(int32_t id)
{
    if (!IsStorable(id))
        return nullptr;
    auto it = s_Table->find(id);
    return it == s_Table->end() ? nullptr : it->second;
}

void TextureIdMap::Update(int32_t id, void* value)
{
    // The markers cannot be keys: the table would take them for free or deleted buckets.
    if (IsStorable(id))
        (*s_Table)[id] = value;
}

bool TextureIdMap::Remove(int32_t id)
{
    return IsStorable(id) && s_Table->erase(id) != 0;
}
