#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringComparison.h"

namespace assetbundleloadassetoperationdetail
{
// An asset is named by its whole path in the bundle, or by its file name without extension ignoring
// ASCII case.
bool NamesAsset(const EngineString& path, const char* name)
{
    if (path == name)
        return true;
    const EngineString fileName = StripPathExtension(GetPathLastComponent(path));
    return CompareIgnoreCaseAscii(fileName.c_str(), name) == 0;
}

bool IsRegistered(int32_t instanceID)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    return map != nullptr && map->Find(instanceID) != nullptr;
}
} // namespace assetbundleloadassetoperationdetail

AssetBundleLoadAssetOperation* AssetBundleLoadAssetOperation::Create(AssetBundle& bundle, const char* name,
                                                                     const ClassTypeRecord* type)
{
    using namespace assetbundleloadassetoperationdetail;
    auto* operation = PreloadManagerOperation::Create<AssetBundleLoadAssetOperation>(bundle.GetInstanceID(), type);
    const bool all = name == nullptr || name[0] == '\0';
    for (const auto& [path, info] : bundle.m_Container)
    {
        if (all || NamesAsset(path, name))
        {
            operation->m_AssetInstanceIDs.push_back(info.asset.GetInstanceID());
            operation->m_Results.push_back(info.asset.GetInstanceID());
        }
    }
    GetAssetBundleManager().RegisterLoadAssetOperation(operation);
    return operation;
}

AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation(int32_t bundleInstanceID, const ClassTypeRecord* type)
    : m_BundleInstanceID(bundleInstanceID), m_RequestedType(type), m_Results(kMemDynamicArray),
      m_AssetInstanceIDs(kMemDynamicArray), m_SecondInstanceIDs(kMemDynamicArray)
{
}

AssetBundleLoadAssetOperation::~AssetBundleLoadAssetOperation()
{
    GetAssetBundleManager().UnregisterLoadAssetOperation(this);
}

void AssetBundleLoadAssetOperation::CompleteNow()
{
    using namespace assetbundleloadassetoperationdetail;
    if (m_Done)
        return;
    AssetBundleManager& manager = GetAssetBundleManager();
    manager.CollectRequestPreloadData(m_BundleInstanceID, m_AssetInstanceIDs);
    manager.CollectRequestPreloadData(m_BundleInstanceID, m_SecondInstanceIDs);
    const dynamic_array<int32_t> toLoad(m_AssetInstanceIDs);
    for (int32_t instanceID : toLoad)
    {
        if (!IsRegistered(instanceID))
            DereferencePPtr(instanceID);
    }
    SetProgress(1.0f);
    m_Done = true;
}

Object* AssetBundleLoadAssetOperation::MatchingResult(int32_t instanceID) const
{
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr)
        return nullptr;
    if (m_RequestedType != nullptr && !object->IsDerivedFrom(*m_RequestedType))
        return nullptr;
    return object;
}

Object* AssetBundleLoadAssetOperation::GetAsset()
{
    CompleteNow();
    for (int32_t instanceID : m_Results)
    {
        if (Object* object = MatchingResult(instanceID))
            return object;
    }
    return nullptr;
}

std::vector<Object*> AssetBundleLoadAssetOperation::GetAllAssets()
{
    CompleteNow();
    std::vector<Object*> assets;
    for (int32_t instanceID : m_Results)
    {
        if (Object* object = MatchingResult(instanceID))
            assets.push_back(object);
    }
    return assets;
}
