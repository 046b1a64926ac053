#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/ReadWriteLock.h"

class AssetBundle;
class AssetBundleLoadAssetOperation;

// Knows every loaded asset bundle: by its bundle name (to follow dependencies) and, for bundles of
// scenes, by scene path and scene name. Expands lists of objects to load across a bundle and its
// loaded dependencies. Any thread may query; registration is the main thread's. The tables are
// guarded by a reader-writer lock, taken before the object registry's and the persistent manager's.
class AssetBundleManager
{
public:
    void RegisterBundle(AssetBundle& bundle);
    // Erases only the entries that point at this bundle; nothing for null.
    void UnregisterBundle(AssetBundle* bundle);

    // The caller holds the lock.
    AssetBundle* FindBundleByName(const char* name) const;

    // The scene path and the path of the scene's file inside the bundle's archive, for a scene name
    // (no "/") or a scene path. Takes the read lock.
    bool GetSceneFilePath(const std::string& request, std::string& scenePath, std::string& sceneFilePath);

    // Expands the list into every object it needs from the bundle and the loaded bundles among the
    // dependency names (recursively), then orders it for reading: scripts first, then by file and
    // position in the file. Objects already in memory are not expanded. Without dependency names the
    // list is only ordered.
    void CollectPreloadData(const AssetBundle* bundle, const std::vector<EngineString>& dependencyNames,
                            dynamic_array<int32_t>& instanceIDs, bool lockHeld);
    // The same for a bundle given by instance id, with its own dependencies; a bundle that is gone
    // leaves the list as it is, with a warning.
    void CollectRequestPreloadData(int32_t bundleInstanceID, dynamic_array<int32_t>& instanceIDs);

    // Load-asset requests, whose listed objects the unused-asset collection keeps while they are done.
    void RegisterLoadAssetOperation(AssetBundleLoadAssetOperation* operation);
    void UnregisterLoadAssetOperation(AssetBundleLoadAssetOperation* operation);
    void CollectLoadRequestObjects(dynamic_array<int32_t>& instanceIDs);

    ReadWriteLock& GetLock() { return m_Lock; }
    size_t GetBundleCount();

private:
    using NamedBundle = std::pair<EngineString, AssetBundle*>;

    // The lock held; the scene path found, or empty.
    AssetBundle* FindSceneBundle(const std::string& request, std::string& scenePath) const;
    void CollectDependencyPreloadData(const AssetBundle* bundle, const std::vector<EngineString>& dependencyNames,
                                      const int32_t* instanceIDs, size_t count, std::unordered_set<int32_t>& visited,
                                      std::vector<int32_t>& order, bool lockHeld);
    const AssetBundle* FindBundleWithAsset(const AssetBundle* bundle, const std::vector<EngineString>& dependencyNames,
                                           int32_t instanceID, dynamic_array<int32_t>& preload,
                                           std::vector<EngineString>& ownerDependencies, bool lockHeld);

    std::vector<NamedBundle> m_BundlesByName;
    std::unordered_set<AssetBundleLoadAssetOperation*> m_LoadAssetOperations;
    std::unordered_map<std::string, AssetBundle*> m_ScenesByPath;
    std::unordered_map<std::string, AssetBundle*> m_ScenesByName;
    ReadWriteLock m_Lock;
};

// Made by the asset bundles module's registration (or on first use) and freed at the runtime's
// shut-down.
void CreateAssetBundleManager();
void DestroyAssetBundleManager();
AssetBundleManager& GetAssetBundleManager();
