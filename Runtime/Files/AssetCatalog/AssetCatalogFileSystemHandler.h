#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Files/FileSystemHandler.h"

// Makes the bundle's named data assets readable as files below a prefix ("res:"): "res:name" and
// "res:/name" open the asset "name". Read-only, no folders. Keeps no mutable state; each open
// reader belongs to its entry, so any thread may use it.
class AssetCatalogFileSystemHandler : public FileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(const char* prefix);

    // Reading (kFileModeRead) only.
    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    // Past the end: true with 0 bytes.
    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    // False when nothing was open.
    bool Close(FileEntryRecord& entry) override;
    // An unknown origin sets the position to 0.
    bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryRecord& entry) override;
    uint64_t Size(FileEntryRecord& entry) override;

    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    const char* Name() const override { return "AssetCatalog"; }
    bool IsDirectory(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    // Nothing to lock: true.
    bool Lock(FileEntryRecord& entry, FileLockOperation operation) override;
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Exists(FileEntryRecord& entry) override;

private:
    // The path after the characters it shares with the prefix and the separators after them.
    const char* AssetName(const char* path) const;

    EngineString m_Prefix;
};
