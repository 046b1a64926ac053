#include "Runtime/Core/Utilities/AssetReferenceHandle.h"

#include "Runtime/Core/Utilities/RegisteredGlobalSet.h"

namespace assetreferencedetail
{
RegisteredGlobalSet<AssetReferenceStorage>
    s_Storage("AssetReferenceStorage", "", RegisteredGlobalSet<AssetReferenceStorage>::kCreateAtInitialization, 0,
              kMemAssetReference, 16);
}

AssetReferenceStorage* GetAssetReferenceStorage()
{
    return assetreferencedetail::s_Storage.Get();
}

void AssetReferenceStorage::Release(AssetReferenceStorage& storage, int32_t id)
{
    auto found = storage.m_Counts.find(id);
    if (found == storage.m_Counts.end())
        return;
    if (--found->second == 0)
        storage.m_Counts.erase(found);
}

AssetReferenceHandle::~AssetReferenceHandle()
{
    if (m_ID == 0)
        return;
    if (AssetReferenceStorage* storage = GetAssetReferenceStorage())
        AssetReferenceStorage::Release(*storage, m_ID);
}
