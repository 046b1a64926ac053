#include "Runtime/AssetBundles/AssetBundlesModule.h"

#include <string>

#include "Runtime/Archive/AssetBundleRegistryService.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/AssetBundleStreams.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace assetbundlesmoduledetail
{
class BundleRegistry : public AssetBundleRegistryService
{
public:
    void Unregister(Object* bundle) override
    {
        if (bundle != nullptr && bundle->IsDerivedFrom(*AssetBundle::GetStaticTypeRecord()))
            GetAssetBundleManager().UnregisterBundle(static_cast<AssetBundle*>(bundle));
    }
};

// The current cache as the procedural texture cache and bundle unloading use it.
class CurrentAssetCache : public AssetCacheService
{
public:
    EngineString GetFolderPath(const char* folderName, bool create) override
    {
        return GetCacheRegistry().GetCurrentCache().GetFolder(folderName, create);
    }
    bool ReadFolderInfo(const char* folder, time_t* timeStamp, ProceduralCacheFileList* files) override
    {
        int64_t stamp = 0;
        std::vector<EngineString> names;
        if (!ReadEntryInfo(folder, &stamp, files != nullptr ? &names : nullptr))
            return false;
        if (timeStamp != nullptr)
            *timeStamp = static_cast<time_t>(stamp);
        if (files != nullptr)
            files->assign(names.begin(), names.end());
        return true;
    }
    bool WriteFolderInfo(const char* folder, const ProceduralCacheFileList& files, const time_t* timeStamp) override
    {
        const int64_t stamp = timeStamp != nullptr ? static_cast<int64_t>(*timeStamp) : 0;
        return WriteEntryInfo(folder, std::vector<EngineString>(files.begin(), files.end()),
                              timeStamp != nullptr ? &stamp : nullptr) != 0;
    }
    bool ReserveSpace(uint64_t bytes) override { return GetCacheRegistry().GetCurrentCache().FreeSpace(bytes); }
    void TouchFolder(const char* folder, time_t time) override
    {
        GetCacheRegistry().GetCurrentCache().TouchEntry(folder, static_cast<int64_t>(time));
    }
    void AddUsedBytes(const char* filePath, uint64_t size) override
    {
        GetCacheRegistry().GetCurrentCache().AddEntry(filePath, size);
    }
    void ReleasePath(const char* path) override { GetCacheRegistry().ReleaseEntry(path); }
};

// A bundle may know the scene while its file is not among the streams it keeps open. Nothing is
// answered for a scene not found, so the request goes on to the build settings with clean paths.
bool SceneInLoadedBundle(const std::string& name, std::string& scenePath, std::string& filePath)
{
    PersistentManager* persistent = PersistentManagerInstance();
    if (persistent != nullptr && GetAssetBundleManager().GetSceneFilePath(name, scenePath, filePath) &&
        persistent->IsNamedStreamLoaded(filePath.c_str()))
        return true;
    scenePath.clear();
    filePath.clear();
    return false;
}

void ExpandScenePreload(const std::vector<EngineString>& dependencyNames, dynamic_array<int32_t>& instanceIDs)
{
    GetAssetBundleManager().CollectPreloadData(nullptr, dependencyNames, instanceIDs, false);
}

// What finished load-asset requests listed stays loaded while the requests live.
void MarkLoadRequestObjects(UnusedAssetMarkContext& context)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    GetAssetBundleManager().CollectLoadRequestObjects(instanceIDs);
    for (int32_t instanceID : instanceIDs)
        GenericSlowGarbageCollector::MarkInstanceID(instanceID, context);
}

BundleRegistry s_Registry;
CurrentAssetCache s_Cache;
} // namespace assetbundlesmoduledetail

void RegisterAssetBundlesModule()
{
    AssetBundle::RegisterObjectClass();
    SetAssetBundleRegistryService(&assetbundlesmoduledetail::s_Registry);
    SetAssetCacheService(&assetbundlesmoduledetail::s_Cache);
    SetSceneInAssetBundleLookup(&assetbundlesmoduledetail::SceneInLoadedBundle);
    SetScenePreloadExpander(&assetbundlesmoduledetail::ExpandScenePreload);
    EngineCallbacks::Get().unusedAssetRoots.Register(&assetbundlesmoduledetail::MarkLoadRequestObjects);
    RegisterAssetBundleStreams();
}

TESSALY_MODULE_REGISTRATION(tessaly_assetbundles, &RegisterAssetBundlesModule, nullptr);
