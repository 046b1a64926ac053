#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

class ArchiveStorageReader;

// One asset of a bundle and the run of the preload table that must be loaded before it.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The table of contents of a loaded asset bundle: its assets by path with their preload runs, its
// main asset, its name and the names of the bundles it depends on. While loaded it owns the archive
// it came from and is known to the asset bundle manager. Created, transferred and destroyed on the
// main thread; the asset index is read under the manager's lock by any thread.
class AssetBundle : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(AssetBundle)

public:
    static constexpr int32_t kClassID = 142;
    static constexpr int kTransferVersion = 3;
    // Hidden and kept out of the scene and its saving.
    static constexpr uint32_t kBundleHideFlags = 61;

    using Container = std::multimap<EngineString, AssetInfo>;

    AssetBundle(MemLabel label, ObjectCreationMode creationMode);
    ~AssetBundle() override;

    bool IsExcludedFlag() const override { return true; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void RebuildAssetLookup();
    // Appends the instance ids of the asset's preload run; false when the bundle does not list the
    // asset. A run that reaches past the table is cut at its end.
    bool AppendPreloadData(int32_t assetInstanceID, dynamic_array<int32_t>& instanceIDs) const;

    // Withdraws the bundle, unloads the serialized files of its archive (destroying their objects
    // with unloadAllObjects), destroys the bundle object and releases its archive and backing path.
    // Main thread; the bundle is gone afterwards.
    static void Unload(AssetBundle& bundle, bool unloadAllObjects);

    // Hands the archive (one reference) and the file or folder that holds it to the bundle.
    void AdoptArchive(ArchiveStorageReader* reader, const EngineString& backingPath, bool backingPathIsCached);
    ArchiveStorageReader* GetArchiveReader() const { return m_ArchiveReader; }
    const EngineString& GetBackingPath() const { return m_BackingPath; }
    bool IsBackingPathCached() const { return m_BackingPathIsCached; }

    const char* GetAssetBundleName() const
    {
        return m_AssetBundleName.c_str() != nullptr ? m_AssetBundleName.c_str() : "";
    }
    void SetAssetBundleName(const char* name);
    std::vector<EngineString> GetDependencyNames() const;
    void SetDependencyNames(const std::vector<EngineString>& names);

    // Kept by the manager, which alone writes it under its write lock.
    bool IsRegistered() const { return m_Registered; }
    void SetRegistered(bool registered) { m_Registered = registered; }

    uint32_t m_RuntimeCompatibility = 1;
    AssetInfo m_MainAsset;
    dynamic_array<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    bool m_IsStreamedSceneAssetBundle = false;

private:
    template <class TransferFunction> void TransferOldVersion(TransferFunction& transfer);

    std::unordered_map<int32_t, const AssetInfo*> m_AssetIndex;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    EngineString m_BackingPath;
    bool m_BackingPathIsCached = false;
    bool m_Registered = false;
    SharedConstString m_AssetBundleName;
    std::vector<SharedConstString> m_Dependencies;
};
