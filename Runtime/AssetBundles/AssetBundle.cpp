#include "Runtime/AssetBundles/AssetBundle.h"

#include <type_traits>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/BundleArchiveUnload.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transfer/TransferMap.h"

namespace assetbundledetail
{
// A container entry as stored: "pair" of the asset path and its asset.
template <class Value> struct StoredEntry
{
    EngineString first;
    Value second;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

} // namespace assetbundledetail

template <class TransferFunction> void AssetInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(preloadIndex, "preloadIndex");
    transfer.Transfer(preloadSize, "preloadSize");
    transfer.Transfer(asset, "asset");
}

ClassTypeRecord AssetBundle::s_TypeRecord;

void AssetBundle::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AssetBundle>(&NamedObject::s_TypeRecord, kClassID, "AssetBundle", "", false));
}

AssetBundle::AssetBundle(MemLabel label, ObjectCreationMode creationMode)
    : NamedObject(label, creationMode), m_PreloadTable(label)
{
    m_AssetBundleName.Reset();
    SetHideFlags(kBundleHideFlags);
}

// A bundle destroyed by any road leaves no entry behind in the manager. Unloading withdraws it before,
// so the usual destruction under the object registry's lock never takes the manager's lock after it.
AssetBundle::~AssetBundle()
{
    if (m_Registered)
        GetAssetBundleManager().UnregisterBundle(this);
}

template <class TransferFunction> void AssetBundle::TransferOldVersion(TransferFunction& transfer)
{
    using namespace assetbundledetail;
    std::vector<StoredEntry<PPtr<Object>>> entries;
    TransferMap(transfer, entries, "m_Container");
    PPtr<Object> mainAsset;
    transfer.Transfer(mainAsset, "m_MainAsset");
    m_Container.clear();
    for (StoredEntry<PPtr<Object>>& entry : entries)
        m_Container.emplace(std::move(entry.first), AssetInfo{0, 0, entry.second});
    m_MainAsset = AssetInfo{0, 0, mainAsset};
}

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    using namespace assetbundledetail;
    constexpr bool kReading = kIsReadingTransfer<TransferFunction>;
    transfer.SetFieldVersion(kTransferVersion);
    if constexpr (kReading)
        m_RuntimeCompatibility = 0;
    NamedObject::Transfer(transfer);

    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersion(1))
        {
            TransferOldVersion(transfer);
            RebuildAssetLookup();
            return;
        }
    }

    transfer.Transfer(m_PreloadTable, "m_PreloadTable");

    std::vector<StoredEntry<AssetInfo>> entries;
    if constexpr (!kReading)
    {
        entries.reserve(m_Container.size());
        for (const auto& [path, info] : m_Container)
            entries.push_back(StoredEntry<AssetInfo>{path, info});
    }
    TransferMap(transfer, entries, "m_Container");
    if constexpr (kReading || std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        m_Container.clear();
        for (StoredEntry<AssetInfo>& entry : entries)
            m_Container.emplace(std::move(entry.first), entry.second);
    }

    transfer.Transfer(m_MainAsset, "m_MainAsset");

    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        bool storesCompatibility = true;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            storesCompatibility = !transfer.IsStoredVersion(2);
        if (storesCompatibility)
            transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");

        EngineString name(kReading && kIsBinaryReadTransfer<TransferFunction> ? "" : GetAssetBundleName());
        transfer.Transfer(name, "m_AssetBundleName");
        std::vector<EngineString> dependencies;
        if constexpr (!kIsBinaryReadTransfer<TransferFunction>)
            dependencies = GetDependencyNames();
        transfer.Transfer(dependencies, "m_Dependencies");
        if constexpr (kReading)
        {
            SetAssetBundleName(name.c_str());
            SetDependencyNames(dependencies);
        }
        transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle");
        transfer.Align();
    }
    RebuildAssetLookup();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AssetBundle)

void AssetBundle::RebuildAssetLookup()
{
    m_AssetIndex.clear();
    for (const auto& [path, info] : m_Container)
        m_AssetIndex.emplace(info.asset.GetInstanceID(), &info);
}

bool AssetBundle::AppendPreloadData(int32_t assetInstanceID, dynamic_array<int32_t>& instanceIDs) const
{
    const auto found = m_AssetIndex.find(assetInstanceID);
    if (found == m_AssetIndex.end())
        return false;
    // The run comes from the bundle's data: only the part inside the table is used.
    const int64_t tableSize = static_cast<int64_t>(m_PreloadTable.size());
    const int64_t first = found->second->preloadIndex;
    const int64_t end = first + found->second->preloadSize;
    for (int64_t i = first < 0 ? 0 : first; i < end && i < tableSize; i++)
        instanceIDs.push_back(m_PreloadTable[static_cast<size_t>(i)].GetInstanceID());
    return true;
}

void AssetBundle::AdoptArchive(ArchiveStorageReader* reader, const EngineString& backingPath, bool backingPathIsCached)
{
    m_ArchiveReader = reader;
    m_BackingPath = backingPath;
    m_BackingPathIsCached = backingPathIsCached;
}

void AssetBundle::Unload(AssetBundle& bundle, bool unloadAllObjects)
{
    BundleArchiveRecord record;
    record.instanceID = bundle.GetInstanceID();
    record.reader = bundle.m_ArchiveReader;
    record.filePath = bundle.m_BackingPath;
    record.fileInCache = bundle.m_BackingPathIsCached;
    // The record owns the archive and the backing path from here on; the bundle object may be
    // destroyed under it.
    bundle.m_ArchiveReader = nullptr;
    bundle.m_BackingPath.clear();
    UnloadBundleArchive(record, unloadAllObjects);
}

void AssetBundle::SetAssetBundleName(const char* name)
{
    m_AssetBundleName.Assign(name, kMemString);
}

std::vector<EngineString> AssetBundle::GetDependencyNames() const
{
    std::vector<EngineString> names;
    names.reserve(m_Dependencies.size());
    for (const SharedConstString& dependency : m_Dependencies)
        names.emplace_back(dependency.c_str() != nullptr ? dependency.c_str() : "");
    return names;
}

void AssetBundle::SetDependencyNames(const std::vector<EngineString>& names)
{
    m_Dependencies.clear();
    m_Dependencies.resize(names.size());
    for (size_t i = 0; i < names.size(); i++)
        m_Dependencies[i].Assign(names[i].c_str(), kMemString);
}
