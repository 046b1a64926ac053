#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Archive/BundleArchiveUnload.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"

namespace assetbundleloadfromasyncoperationdetail
{
constexpr uint32_t kCRCChunkSize = 0x8000;
constexpr uint32_t kBundleStreamOptions = 256;
constexpr int kAwakeCreatedBundle = 4;

Hash128 HashFromWords(const uint32_t (&words)[4])
{
    Hash128 hash;
    std::memcpy(hash.bytes, words, sizeof(hash.bytes));
    return hash;
}

// The folder the reader is published under, from its mount path ("archive:/" + folder): the folder
// followed by "/", or empty for an archive published at the prefix itself.
EngineString ArchiveFolderName(const EngineString& mountPath)
{
    constexpr std::string_view kMountPrefix = "archive:/";
    const std::string_view path(mountPath.c_str(), mountPath.size());
    if (path.size() <= kMountPrefix.size())
        return EngineString();
    EngineString folder(path.substr(kMountPrefix.size()));
    folder += "/";
    return folder;
}

void UnloadStreams(PersistentManager& manager, const std::vector<EngineString>& paths)
{
    for (const EngineString& path : paths)
        manager.UnloadStream(path.c_str(), true);
}
} // namespace assetbundleloadfromasyncoperationdetail

AssetBundleLoadFromAsyncOperation* AssetBundleLoadFromAsyncOperation::Create(const char* name)
{
    return PreloadManagerOperation::Create<AssetBundleLoadFromAsyncOperation>(name);
}

AssetBundleLoadFromAsyncOperation::AssetBundleLoadFromAsyncOperation(const char* name) : m_Name(name)
{
    AddReference();
}

AssetBundleLoadFromAsyncOperation::~AssetBundleLoadFromAsyncOperation()
{
    DestroyArchiveReader();
    if (m_BackingPath.empty())
        return;
    if (m_BackingPathIsCached)
    {
        GetCacheRegistry().ReleaseEntry(m_BackingPath.c_str());
        return;
    }
    RemovePathRecursively(m_BackingPath.c_str());
    if (FileSystemRoot* root = FileSystemRootInstance())
        root->ReleaseMemoryFileSystem();
}

bool AssetBundleLoadFromAsyncOperation::IsDone() const
{
    return m_ErrorCode.load() != kAssetBundleLoadNoError || PreloadManagerOperation::IsDone();
}

void AssetBundleLoadFromAsyncOperation::SetBackingPath(const EngineString& path, bool cached)
{
    m_BackingPath = path;
    m_BackingPathIsCached = cached;
}

void AssetBundleLoadFromAsyncOperation::DestroyArchiveReader()
{
    if (m_ArchiveReader == nullptr)
        return;
    m_ArchiveReader->DropReference(kMemFile);
    m_ArchiveReader = nullptr;
}

std::string AssetBundleLoadFromAsyncOperation::GetErrorMessage(int32_t code, const char* name)
{
    switch (code)
    {
    case kAssetBundleLoadNoError:
        return std::string();
    case kAssetBundleLoadCancelled:
        return FormatToString("Cancelled loading AssetBundle '%s'.", name);
    case kAssetBundleLoadInvalidCRC:
        return FormatToString("AssetBundle '%s' has invalid crc!", name);
    case kAssetBundleLoadCacheFailed:
        return FormatToString("Failed to initialize cache for the AssetBundle '%s'.", name);
    case kAssetBundleLoadNotValidBundle:
        return FormatToString("The '%s' file is not a valid AssetBundle.", name);
    case kAssetBundleLoadNoSerializedData:
        return FormatToString("The AssetBundle '%s' can't be loaded because it doesn't have serialized data.", name);
    case kAssetBundleLoadIncompatible:
        return FormatToString("The AssetBundle '%s' can't be loaded because it was not built with the right version "
                              "or build target.",
                              name);
    case kAssetBundleLoadAlreadyLoaded:
        return FormatToString("The AssetBundle '%s' can't be loaded because another AssetBundle with the same files "
                              "is already loaded.",
                              name);
    case kAssetBundleLoadReadFailed:
        return FormatToString("Failed to read data for the AssetBundle '%s'.", name);
    case kAssetBundleLoadDecompressionFailed:
        return FormatToString("Failed to decompress data for the AssetBundle '%s'.", name);
    default:
        return FormatToString("The AssetBundle '%s' can't be loaded because of internal error.", name);
    }
}

void AssetBundleLoadFromAsyncOperation::SetError(int32_t code, const char* message)
{
    ScopedMutexLock lock(m_ErrorMutex);
    if (m_ErrorCode.load() != kAssetBundleLoadNoError)
        return;
    if (code != kAssetBundleLoadNoError)
        m_ErrorMessage = message != nullptr ? std::string(message) : GetErrorMessage(code, m_Name.c_str());
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_ErrorCode.store(code);
}

std::string AssetBundleLoadFromAsyncOperation::GetErrorMessage() const
{
    ScopedMutexLock lock(m_ErrorMutex);
    return m_ErrorMessage;
}

AssetBundle* AssetBundleLoadFromAsyncOperation::GetAssetBundle() const
{
    const int32_t result = m_Result.load();
    if (result == 0)
        return nullptr;
    Object* object = DereferencePPtr(result);
    if (object == nullptr || !object->IsDerivedFrom(*AssetBundle::GetStaticTypeRecord()))
        return nullptr;
    return static_cast<AssetBundle*>(object);
}

int AssetBundleLoadFromAsyncOperation::OpenArchive(const char* path, uint64_t offset)
{
    DestroyArchiveReader();
    void* memory = AllocateWithLabelOrExit(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile,
                                           __FILE__, __LINE__);
    m_ArchiveReader = new (memory) ArchiveStorageReader();
    if (m_ArchiveReader->Open(path, offset) != 0)
    {
        DestroyArchiveReader();
        return -1;
    }
    if (!m_ArchiveReader->IsDirectoryLoaded() || m_ArchiveReader->HasStreamedCompressedBlocks())
    {
        m_ArchiveReader->CloseArchiveFile();
        DestroyArchiveReader();
        return 1;
    }
    if (!CheckCRC())
    {
        m_ArchiveReader->CloseArchiveFile();
        DestroyArchiveReader();
        return -1;
    }
    m_ArchiveReader->CloseArchiveFile();
    return 0;
}

bool AssetBundleLoadFromAsyncOperation::CheckCRC()
{
    using namespace assetbundleloadfromasyncoperationdetail;
    if (m_ArchiveReader == nullptr)
        return false;
    if (m_ExpectedCRC == 0)
        return true;
    uint64_t total = 0;
    for (const StorageBlock& block : m_ArchiveReader->GetBlocks())
        total += block.uncompressedSize;
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    buffer.resize(kCRCChunkSize, true);
    uint32_t crc = 0xFFFFFFFFu;
    for (uint64_t offset = 0; offset < total;)
    {
        const uint64_t left = total - offset;
        const uint32_t wanted = left < kCRCChunkSize ? static_cast<uint32_t>(left) : kCRCChunkSize;
        uint32_t read = 0;
        if (!m_ArchiveReader->ReadAt(offset, wanted, buffer.data(), read) || read == 0)
            break;
        crc = UpdateCRC32(crc, buffer.data(), read);
        offset += read;
    }
    crc = ~crc;
    if (crc == m_ExpectedCRC)
        return true;
    SetError(kAssetBundleLoadInvalidCRC,
             FormatToString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                            m_ExpectedCRC, crc, m_Name.c_str())
                 .c_str());
    return false;
}

void AssetBundleLoadFromAsyncOperation::IntegrateMainThread()
{
    if (LoadArchiveFiles())
        return;
    const int32_t code = m_ErrorCode.load();
    if (code != kAssetBundleLoadNoError && code != kAssetBundleLoadCancelled)
        ErrorString(GetErrorMessage().c_str());
}

bool AssetBundleLoadFromAsyncOperation::LoadArchiveFiles()
{
    using namespace assetbundleloadfromasyncoperationdetail;
    if (m_ErrorCode.load() != kAssetBundleLoadNoError)
    {
        DestroyArchiveReader();
        return false;
    }
    if (m_ArchiveReader == nullptr)
        return false;
    const StorageNodeList& nodes = m_ArchiveReader->GetNodes();
    if (nodes.empty())
    {
        SetError(kAssetBundleLoadNoSerializedData);
        return false;
    }
    const EngineString mountPath = ArchiveMountPath(nodes.front().path);
    m_ArchiveReader->SetPrefix(ArchiveFolderName(mountPath));

    std::vector<EngineString> paths;
    for (const StorageNode& node : nodes)
    {
        if ((node.flags & kNodeSerializedFile) != 0)
            paths.push_back(JoinPathComponents(mountPath, node.path));
    }
    if (paths.empty())
    {
        SetError(kAssetBundleLoadNoSerializedData);
        return false;
    }

    PersistentManager* manager = PersistentManagerInstance();
    if (manager == nullptr)
    {
        SetError(kAssetBundleLoadIncompatible);
        return false;
    }
    manager->Lock();
    for (const EngineString& path : paths)
    {
        if (manager->IsStreamLoaded(path.c_str()))
        {
            manager->Unlock();
            SetError(kAssetBundleLoadAlreadyLoaded);
            return false;
        }
    }
    AssetBundleFileSystem* bundles = GetAssetBundleFileSystem();
    if (bundles == nullptr || !bundles->AddArchive(m_ArchiveReader))
    {
        manager->Unlock();
        SetError(kAssetBundleLoadIncompatible);
        return false;
    }
    for (const EngineString& path : paths)
    {
        if (!manager->LoadNamedStream(path.c_str(), path.c_str(), kBundleStreamOptions, 0, -1))
        {
            manager->Unlock();
            SetError(kAssetBundleLoadIncompatible);
            UnloadStreams(*manager, paths);
            bundles->RemoveArchive(m_ArchiveReader);
            return false;
        }
    }
    if (m_CheckCompatibility)
    {
        for (const EngineString& path : paths)
        {
            std::string message;
            if (!CheckSerializedFileCompatibility(path.c_str(), message))
            {
                manager->Unlock();
                SetError(kAssetBundleLoadIncompatible, message.c_str());
                UnloadStreams(*manager, paths);
                bundles->RemoveArchive(m_ArchiveReader);
                return false;
            }
        }
    }
    manager->Unlock();
    CreateBundle(paths.front());
    return m_Result.load() != 0;
}

bool AssetBundleLoadFromAsyncOperation::CheckSerializedFileCompatibility(const char* path, std::string& message) const
{
    using namespace assetbundleloadfromasyncoperationdetail;
    PersistentManager* manager = PersistentManagerInstance();
    SerializedFile* file = manager != nullptr ? manager->GetSerializedFile(path) : nullptr;
    if (file == nullptr || file->HasTypeTrees())
        return true;
    const BuildSettings* settings = GetBuildSettings();
    const ClassTypeRecord* behaviourType = FindTypeByName("PravixBehaviour");
    for (const SerializedType& entry : file->GetTypes())
    {
        const bool isBehaviour = behaviourType != nullptr && entry.type == behaviourType;
        Hash128 expected;
        if (settings != nullptr)
            expected = isBehaviour ? settings->GetScriptHash(HashFromWords(entry.scriptID))
                                   : settings->GetRuntimeClassHash(entry.type);
        if (expected == HashFromWords(entry.oldTypeHash))
            continue;
        message = isBehaviour ? FormatToString("The AssetBundle '%s' could not be loaded because it references "
                                               "scripts that are not compatible with the currently loaded ones. "
                                               "Rebuild the AssetBundle to fix this error.",
                                               m_Name.c_str())
                              : FormatToString("The AssetBundle '%s' could not be loaded because it contains run-time "
                                               "classes of incompatible version. Rebuild the AssetBundle to fix "
                                               "this error.",
                                               m_Name.c_str());
        return false;
    }
    return true;
}

void AssetBundleLoadFromAsyncOperation::CreateBundle(const EngineString& firstPath)
{
    using namespace assetbundleloadfromasyncoperationdetail;
    PersistentManager* manager = PersistentManagerInstance();
    const ClassTypeRecord* bundleType = AssetBundle::GetStaticTypeRecord();
    AssetBundle* bundle = nullptr;
    for (int64_t pathID = 1; pathID <= 2 && bundle == nullptr; pathID++)
    {
        if (manager->GetSerializedTypeAtPath(firstPath.c_str(), pathID) != bundleType)
            continue;
        Object* object = DereferencePPtr(manager->GetInstanceIDFromPathAndFileID(firstPath.c_str(), pathID));
        if (object != nullptr && object->IsDerivedFrom(*bundleType))
            bundle = static_cast<AssetBundle*>(object);
        break;
    }
    if (bundle == nullptr)
    {
        // Produced as a new registered instance.
        bundle = static_cast<AssetBundle*>(Object::Produce(bundleType, 0, kMemBaseObject, kCreateObjectDefault));
        bundle->ResetToDefaults();
        bundle->AwakeAfterLoad(static_cast<AwakeMode>(kAwakeCreatedBundle));
        bundle->m_RuntimeCompatibility = 0;
    }

    bundle->AdoptArchive(m_ArchiveReader, m_BackingPath, m_BackingPathIsCached);
    m_ArchiveReader = nullptr;
    m_BackingPath.clear();
    m_BackingPathIsCached = false;

    if (m_CheckCompatibility && bundle->m_RuntimeCompatibility == 0)
    {
        SetError(kAssetBundleLoadIncompatible,
                 FormatToString("The AssetBundle '%s' could not be loaded because it is not compatible with this "
                                "newer version of the Tessaly runtime. Rebuild the AssetBundle to fix this error.",
                                m_Name.c_str())
                     .c_str());
        AssetBundle::Unload(*bundle, true);
        return;
    }
    GetAssetBundleManager().RegisterBundle(*bundle);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_Result.store(bundle->GetInstanceID());
}
