#include "Runtime/Archive/BundleArchiveUnload.h"

#include <string_view>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveUnloadService.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Archive/AssetBundleRegistryService.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"

EngineString ArchiveMountPath(const EngineString& firstNodePath)
{
    EngineString mountPath("archive:/");
    const char* path = firstNodePath.c_str();
    if (StartsWith(path, "CustomAssetBundle") || StartsWith(path, "CAB"))
    {
        const size_t separator = firstNodePath.find('/');
        mountPath += std::string_view(path, separator == EngineString::npos ? firstNodePath.size() : separator);
    }
    else if (StartsWith(path, "BuildPlayer"))
    {
        mountPath += StripPathExtension(GetPathLastComponent(firstNodePath));
    }
    return mountPath;
}

void UnloadBundleArchive(BundleArchiveRecord& bundle, bool unloadAllObjects)
{
    ArchiveUnloadService* service = GetArchiveUnloadService();
    if (AssetBundleRegistryService* registry = GetAssetBundleRegistryService())
        registry->Unregister(service != nullptr ? service->DereferenceObject(bundle.instanceID) : nullptr);

    ArchiveStorageReader* reader = bundle.reader;
    if (reader == nullptr)
    {
        ErrorString("Resource file has already been unloaded.");
        return;
    }

    const StorageNodeList& nodes = reader->GetNodes();
    const EngineString mountPath = ArchiveMountPath(nodes.empty() ? EngineString() : nodes.front().path);
    if (service != nullptr)
    {
        for (const StorageNode& node : nodes)
        {
            if ((node.flags & kNodeSerializedFile) == 0)
                continue;
            const EngineString filePath = JoinPathComponents(mountPath, node.path);
            if (unloadAllObjects)
                service->DestroyObjectsOfFile(filePath.c_str());
            service->UnloadStream(filePath.c_str());
        }
        service->DestroyObjectByInstanceID(bundle.instanceID);
        for (const StorageNode& node : nodes)
        {
            if ((node.flags & kNodeSerializedFile) != 0)
                service->RemoveFile(JoinPathComponents(mountPath, node.path).c_str());
        }
    }

    if (AssetBundleFileSystem* bundles = GetAssetBundleFileSystem())
        bundles->RemoveArchive(reader);
    // Cleared first so that a second unload reports instead of dropping the reader again.
    bundle.reader = nullptr;
    reader->DropReference(kMemFile);

    if (bundle.filePath.empty())
        return;
    if (bundle.fileInCache)
    {
        if (AssetCacheService* cache = GetAssetCacheService())
            cache->ReleasePath(bundle.filePath.c_str());
        return;
    }
    RemovePathRecursively(bundle.filePath.c_str());
    if (FileSystemRoot* root = FileSystemRootInstance())
        root->ReleaseMemoryFileSystem();
}
