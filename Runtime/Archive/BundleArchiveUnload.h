#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

class ArchiveStorageReader;

// What unloading needs of a loaded asset bundle: its object, its archive and the file that holds the
// archive when the bundle layer made or borrowed one.
struct BundleArchiveRecord
{
    int32_t instanceID = 0;
    // One reference, owned by the record; null once unloaded.
    ArchiveStorageReader* reader = nullptr;
    // Empty when the bundle was opened from a file it does not own.
    EngineString filePath;
    bool fileInCache = false;
};

// "archive:/" followed by the name the asset-bundle layer mounts an archive under, derived from the
// path of the archive's first node.
EngineString ArchiveMountPath(const EngineString& firstNodePath);

// Withdraws the bundle, unloads the serialized files of its archive (destroying their objects in
// memory when unloadAllObjects is set), destroys the bundle object, unpublishes the archive and
// releases or deletes the file that held it. The record's reader is dropped and cleared. Main thread.
void UnloadBundleArchive(BundleArchiveRecord& bundle, bool unloadAllObjects);
