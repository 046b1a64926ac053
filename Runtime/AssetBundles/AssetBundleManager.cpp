#include "Runtime/AssetBundles/AssetBundleManager.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <set>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/BundleArchiveUnload.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"

namespace assetbundlemanagerdetail
{
AssetBundleManager* s_Manager = nullptr;

std::vector<std::string> ScenePathsOf(const AssetBundle& bundle)
{
    std::vector<std::string> paths;
    if (!bundle.m_IsStreamedSceneAssetBundle)
        return paths;
    for (const auto& entry : bundle.m_Container)
        paths.emplace_back(entry.first.c_str(), entry.first.size());
    return paths;
}

std::string SceneNameOf(const std::string& path)
{
    const EngineString name = StripPathExtension(GetPathLastComponent(EngineString(path.c_str())));
    return std::string(name.c_str(), name.size());
}

bool IsInMemory(int32_t instanceID)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    return map != nullptr && map->Find(instanceID) != nullptr;
}

struct PreloadSortRecord
{
    int32_t instanceID;
    int32_t fileIndex;
    int64_t pathID;
    int32_t scriptFlag;
};
} // namespace assetbundlemanagerdetail

void CreateAssetBundleManager()
{
    using namespace assetbundlemanagerdetail;
    if (s_Manager != nullptr)
        return;
    void* memory = AllocateWithLabelOrExit(sizeof(AssetBundleManager), alignof(AssetBundleManager), kMemManager,
                                           __FILE__, __LINE__);
    s_Manager = new (memory) AssetBundleManager();
}

void DestroyAssetBundleManager()
{
    using namespace assetbundlemanagerdetail;
    if (s_Manager == nullptr)
        return;
    s_Manager->~AssetBundleManager();
    FreeWithLabel(s_Manager, kMemManager);
    s_Manager = nullptr;
}

AssetBundleManager& GetAssetBundleManager()
{
    CreateAssetBundleManager();
    return *assetbundlemanagerdetail::s_Manager;
}

void AssetBundleManager::RegisterBundle(AssetBundle& bundle)
{
    using namespace assetbundlemanagerdetail;
    const std::vector<std::string> scenePaths = ScenePathsOf(bundle);
    ScopedWriteLock lock(m_Lock);
    bundle.SetRegistered(true);
    if (!bundle.m_IsStreamedSceneAssetBundle)
    {
        const char* name = bundle.GetAssetBundleName();
        auto position = std::lower_bound(m_BundlesByName.begin(), m_BundlesByName.end(), name,
                                         [](const NamedBundle& entry, const char* key)
                                         { return std::strcmp(entry.first.c_str(), key) < 0; });
        if (position != m_BundlesByName.end() && std::strcmp(position->first.c_str(), name) == 0)
            position->second = &bundle;
        else
            m_BundlesByName.insert(position, NamedBundle(EngineString(name), &bundle));
    }
    for (const std::string& path : scenePaths)
    {
        const auto [entry, inserted] = m_ScenesByPath.emplace(path, &bundle);
        if (inserted)
        {
            m_ScenesByName.emplace(SceneNameOf(path), &bundle);
            continue;
        }
        WarningString(FormatToString("Scene '%s' from AssetBundle '%s' is already registered with another "
                                     "AssetBundle '%s'.",
                                     path.c_str(), bundle.GetName(), entry->second->GetName())
                          .c_str());
    }
}

void AssetBundleManager::UnregisterBundle(AssetBundle* bundle)
{
    using namespace assetbundlemanagerdetail;
    if (bundle == nullptr)
        return;
    const std::vector<std::string> scenePaths = ScenePathsOf(*bundle);
    ScopedWriteLock lock(m_Lock);
    bundle->SetRegistered(false);
    // Another bundle registered later under the same name owns the entry now: it stays.
    m_BundlesByName.erase(std::remove_if(m_BundlesByName.begin(), m_BundlesByName.end(),
                                         [bundle](const NamedBundle& entry) { return entry.second == bundle; }),
                          m_BundlesByName.end());
    for (const std::string& path : scenePaths)
    {
        auto byPath = m_ScenesByPath.find(path);
        if (byPath != m_ScenesByPath.end() && byPath->second == bundle)
            m_ScenesByPath.erase(byPath);
        auto byName = m_ScenesByName.find(SceneNameOf(path));
        if (byName != m_ScenesByName.end() && byName->second == bundle)
            m_ScenesByName.erase(byName);
    }
}

size_t AssetBundleManager::GetBundleCount()
{
    ScopedReadLock lock(m_Lock);
    return m_BundlesByName.size();
}

AssetBundle* AssetBundleManager::FindBundleByName(const char* name) const
{
    auto position = std::lower_bound(m_BundlesByName.begin(), m_BundlesByName.end(), name,
                                     [](const NamedBundle& entry, const char* key)
                                     { return std::strcmp(entry.first.c_str(), key) < 0; });
    if (position == m_BundlesByName.end() || std::strcmp(position->first.c_str(), name) != 0)
        return nullptr;
    return position->second;
}

AssetBundle* AssetBundleManager::FindSceneBundle(const std::string& request, std::string& scenePath) const
{
    if (request.find('/') == std::string::npos)
    {
        const auto found = m_ScenesByName.find(request);
        if (found == m_ScenesByName.end())
            return nullptr;
        for (const auto& entry : found->second->m_Container)
        {
            const EngineString name = StripPathExtension(GetPathLastComponent(entry.first));
            if (CompareIgnoreCaseAscii(name.c_str(), request.c_str()) == 0)
            {
                scenePath.assign(entry.first.c_str(), entry.first.size());
                break;
            }
        }
        return found->second;
    }
    constexpr const char kSuffix[] = ".tessaly";
    std::string key = request;
    if (!(StartsWithIgnoreCase(request.c_str(), "Assets/") &&
          EndsWithIgnoreCase(request.c_str(), request.size(), kSuffix, sizeof(kSuffix) - 1)))
        key = BuildSettings::MakeSceneAssetPath(request);
    const auto found = m_ScenesByPath.find(key);
    if (found == m_ScenesByPath.end())
        return nullptr;
    scenePath = key;
    return found->second;
}

bool AssetBundleManager::GetSceneFilePath(const std::string& request, std::string& scenePath,
                                          std::string& sceneFilePath)
{
    EngineString firstNode;
    {
        ScopedReadLock lock(m_Lock);
        const AssetBundle* bundle = FindSceneBundle(request, scenePath);
        if (bundle == nullptr)
            return false;
        const ArchiveStorageReader* reader = bundle->GetArchiveReader();
        if (reader == nullptr || !reader->IsDirectoryLoaded() || reader->GetNodes().empty())
            return false;
        firstNode = reader->GetNodes().front().path;
    }
    const EngineString sceneName = StripPathExtension(GetPathLastComponent(EngineString(request.c_str())));
    const EngineString filePath =
        JoinPathComponents(ArchiveMountPath(firstNode), EngineString("BuildPlayer-") + sceneName);
    sceneFilePath.assign(filePath.c_str(), filePath.size());
    return true;
}

const AssetBundle* AssetBundleManager::FindBundleWithAsset(const AssetBundle* bundle,
                                                           const std::vector<EngineString>& dependencyNames,
                                                           int32_t instanceID, dynamic_array<int32_t>& preload,
                                                           std::vector<EngineString>& ownerDependencies, bool lockHeld)
{
    if (!lockHeld)
        m_Lock.ReadLock();
    // Between two searches without the caller's lock a bundle may have been unloaded: only one still
    // registered is asked.
    if (bundle != nullptr && !lockHeld &&
        std::none_of(m_BundlesByName.begin(), m_BundlesByName.end(),
                     [bundle](const NamedBundle& entry) { return entry.second == bundle; }))
        bundle = nullptr;
    const AssetBundle* found = nullptr;
    if (bundle != nullptr && bundle->AppendPreloadData(instanceID, preload))
        found = bundle;
    for (size_t i = 0; found == nullptr && i < dependencyNames.size(); i++)
    {
        const AssetBundle* dependency = FindBundleByName(dependencyNames[i].c_str());
        if (dependency != nullptr && dependency->AppendPreloadData(instanceID, preload))
            found = dependency;
    }
    if (found != nullptr)
        ownerDependencies = found->GetDependencyNames();
    if (!lockHeld)
        m_Lock.ReadUnlock();
    return found;
}

void AssetBundleManager::CollectDependencyPreloadData(const AssetBundle* bundle,
                                                      const std::vector<EngineString>& dependencyNames,
                                                      const int32_t* instanceIDs, size_t count,
                                                      std::unordered_set<int32_t>& visited, std::vector<int32_t>& order,
                                                      bool lockHeld)
{
    using namespace assetbundlemanagerdetail;
    dynamic_array<int32_t> preload(kMemTempAlloc);
    for (size_t i = 0; i < count; i++)
    {
        const int32_t instanceID = instanceIDs[i];
        if (!visited.insert(instanceID).second)
            continue;
        order.push_back(instanceID);
        if (IsInMemory(instanceID))
            continue;
        std::vector<EngineString> ownerDependencies;
        const AssetBundle* owner =
            FindBundleWithAsset(bundle, dependencyNames, instanceID, preload, ownerDependencies, lockHeld);
        if (owner == nullptr)
            continue;
        dynamic_array<int32_t> run(preload);
        preload.clear();
        CollectDependencyPreloadData(owner, ownerDependencies, run.data(), run.size(), visited, order, lockHeld);
    }
}

void AssetBundleManager::CollectPreloadData(const AssetBundle* bundle, const std::vector<EngineString>& dependencyNames,
                                            dynamic_array<int32_t>& instanceIDs, bool lockHeld)
{
    using namespace assetbundlemanagerdetail;
    if (instanceIDs.empty())
        return;
    if (!dependencyNames.empty())
    {
        std::unordered_set<int32_t> visited;
        std::vector<int32_t> order;
        CollectDependencyPreloadData(bundle, dependencyNames, instanceIDs.data(), instanceIDs.size(), visited, order,
                                     lockHeld);
        instanceIDs.resize(order.size(), true);
        std::copy(order.begin(), order.end(), instanceIDs.begin());
    }

    std::vector<PreloadSortRecord> records;
    records.reserve(instanceIDs.size());
    const ClassTypeRecord* scriptType = FindTypeByName("PravixScript");
    if (PersistentManager* manager = PersistentManagerInstance())
    {
        manager->Lock();
        for (int32_t instanceID : instanceIDs)
        {
            SerializedObjectIdentifier identifier;
            manager->InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
            const ClassTypeRecord* type = manager->GetSerializedTypeOfInstanceID(instanceID);
            const int32_t scriptFlag = scriptType != nullptr && type == scriptType ? -1 : 0;
            records.push_back(PreloadSortRecord{instanceID, identifier.serializedFileIndex,
                                                identifier.localIdentifierInFile, scriptFlag});
        }
        manager->Unlock();
    }
    else
    {
        for (int32_t instanceID : instanceIDs)
            records.push_back(PreloadSortRecord{instanceID, -1, 0, 0});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const PreloadSortRecord& a, const PreloadSortRecord& b)
                     {
                         if (a.scriptFlag != b.scriptFlag)
                             return a.scriptFlag < b.scriptFlag;
                         if (a.fileIndex != b.fileIndex)
                             return a.fileIndex < b.fileIndex;
                         return a.pathID < b.pathID;
                     });
    for (size_t i = 0; i < records.size(); i++)
        instanceIDs[i] = records[i].instanceID;
}

void AssetBundleManager::CollectRequestPreloadData(int32_t bundleInstanceID, dynamic_array<int32_t>& instanceIDs)
{
    using namespace assetbundlemanagerdetail;
    ScopedReadLock lock(m_Lock);
    AssetBundle* bundle = nullptr;
    if (bundleInstanceID != 0)
    {
        ObjectRegistryLock registry;
        InstanceIDMap* map = GetInstanceIDMapLocked();
        Object* const* found = map != nullptr ? map->Find(bundleInstanceID) : nullptr;
        Object* object = found != nullptr ? *found : nullptr;
        if (object != nullptr && object->IsDerivedFrom(*AssetBundle::GetStaticTypeRecord()))
            bundle = static_cast<AssetBundle*>(object);
    }
    if (bundle == nullptr)
    {
        WarningString("Asset bundle was already unloaded.");
        return;
    }
    CollectPreloadData(bundle, bundle->GetDependencyNames(), instanceIDs, true);
}

void AssetBundleManager::RegisterLoadAssetOperation(AssetBundleLoadAssetOperation* operation)
{
    ScopedWriteLock lock(m_Lock);
    m_LoadAssetOperations.insert(operation);
}

void AssetBundleManager::UnregisterLoadAssetOperation(AssetBundleLoadAssetOperation* operation)
{
    ScopedWriteLock lock(m_Lock);
    m_LoadAssetOperations.erase(operation);
}

void AssetBundleManager::CollectLoadRequestObjects(dynamic_array<int32_t>& instanceIDs)
{
    std::set<int32_t> collected;
    {
        ScopedReadLock lock(m_Lock);
        if (m_LoadAssetOperations.empty())
            return;
        for (const AssetBundleLoadAssetOperation* operation : m_LoadAssetOperations)
        {
            if (!operation->IsDone())
                continue;
            collected.insert(operation->GetAssetInstanceIDs().begin(), operation->GetAssetInstanceIDs().end());
            collected.insert(operation->GetSecondInstanceIDs().begin(), operation->GetSecondInstanceIDs().end());
        }
    }
    for (int32_t instanceID : collected)
        instanceIDs.push_back(instanceID);
}
