#pragma once
#include <cstdint>

#include "Runtime/Archive/ArchivePathMap.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Files/FileSystemHandler.h"

class ArchiveFileSystem;
class ArchiveStorageReader;

// Owns the prefix "archive:/" under which loaded asset bundles publish the files of their archives.
// It keeps one archive file system for all of them, is mounted into the root while that has readers,
// and hands every entry for such a path on to the handler that really serves it. Mounting and the
// creation of the archive file system belong to the callers' ordering (bundle loading).
class AssetBundleFileSystem : public FileSystemHandler
{
public:
    explicit AssetBundleFileSystem(const char* prefix);
    ~AssetBundleFileSystem() override;

    bool AddArchive(ArchiveStorageReader* reader);
    void RemoveArchive(ArchiveStorageReader* reader);
    void UnmountIfUnused();
    ArchiveFileSystem* GetArchiveFileSystem() const { return m_Archives; }
    bool IsMounted() const { return m_Mounted; }

    // Entries never stay bound to this handler, so its open-file operations are never reached.
    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool Close(FileEntryRecord& entry) override;
    uint64_t Size(FileEntryRecord& entry) override;

    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    // Binds the entry to the archive file system (or, before the first archive, the local handler).
    void AttachEntry(FileEntryRecord& entry) override;
    const char* Name() const override;
    bool IsDirectory(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Exists(FileEntryRecord& entry) override;

private:
    // Paths below the prefix that are served from elsewhere; nothing adds any yet.
    ArchivePathMap<EngineString> m_Redirects;
    EngineString m_Prefix;
    ArchiveFileSystem* m_Archives;
    bool m_Mounted;
};

// The global instance with the prefix "archive:/", created on first use and destroyed by the
// clean-up registry.
AssetBundleFileSystem* GetAssetBundleFileSystem();
