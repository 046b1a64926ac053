#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The process-wide reference counts of assets by asset-reference id. The scene-loading subsystem takes
// the references and looks after what an id stands for; holders of a handle only let go. One thread
// at a time: nothing is locked.
class AssetReferenceStorage
{
public:
    using CountMap = std::unordered_map<int32_t, int32_t, std::hash<int32_t>, std::equal_to<int32_t>,
                                        LabelledStlAllocator<std::pair<const int32_t, int32_t>, kMemAssetReference>>;

    // Drops one reference; the entry goes when its count reaches 0. An unknown id is ignored.
    static void Release(AssetReferenceStorage& storage, int32_t id);

    CountMap& GetCounts() { return m_Counts; }

private:
    CountMap m_Counts;
};

// The process's store, created during engine initialisation; null before and after.
AssetReferenceStorage* GetAssetReferenceStorage();

// A counted reference to an asset; id 0 refers to nothing. Destruction drops the reference.
class AssetReferenceHandle
{
public:
    AssetReferenceHandle() = default;
    explicit AssetReferenceHandle(int32_t id) : m_ID(id) {}
    ~AssetReferenceHandle();
    AssetReferenceHandle(const AssetReferenceHandle&) = delete;
    AssetReferenceHandle& operator=(const AssetReferenceHandle&) = delete;

    int32_t GetID() const { return m_ID; }

private:
    int32_t m_ID = 0;
};
