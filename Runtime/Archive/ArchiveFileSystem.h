#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Archive/ArchivePathMap.h"
#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/Memory/IFileHandler.h"

class ArchiveStorageReader;

// Makes the nodes of one or more archives visible as read-only files below a path prefix. A node is
// published under its reader's prefix followed by its path. Any thread may use it; the mutex guards
// the reader lists and the node map, while reads of open nodes run under the readers' own locks.
class ArchiveFileSystem : public IFileHandler
{
public:
    // A trailing '/' of the prefix is dropped.
    explicit ArchiveFileSystem(const char* prefix);
    ~ArchiveFileSystem() override;

    // Opens the archive file and publishes its nodes with nodePrefix before their paths; this file
    // system then holds the reader. False when it cannot be read or is already mounted.
    bool MountArchive(const char* archivePath, const char* nodePrefix);
    // Publishes a reader that someone else owns; no reference is taken.
    bool AddReader(ArchiveStorageReader* reader);
    // Withdraws the reader's nodes; no reference is given back.
    bool RemoveReader(ArchiveStorageReader* reader);
    bool HasReaders();

    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool Close(FileEntryRecord& entry) override;
    uint64_t Size(FileEntryRecord& entry) override;

    // The prefix anywhere in the path claims it; an empty prefix claims every path.
    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    const char* Name() const override;
    bool Parent(const char* path, EngineString& parent) override;
    const char* FileName(const char* path) override;
    bool IsDirectory(FileEntryRecord& entry) override;
    bool IsMarked(FileEntryRecord& entry) override;
    bool IsSymLink(FileEntryRecord& entry) override;
    FileTime ModificationTime(FileEntryRecord& entry) override;
    bool IsLocked(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    bool DeleteTree(FileEntryRecord& entry) override;
    bool Resolve(FileEntryRecord& entry, FileEntryRecord& resolved) override;
    bool Lock(FileEntryRecord& entry, FileLockOperation operation) override;
    bool Copy(FileEntryRecord& source, FileEntryRecord& destination) override;
    bool ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags) override;
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Touch(FileEntryRecord& entry) override;
    bool Exists(FileEntryRecord& entry) override;

    const EngineString& GetPrefix() const { return m_Prefix; }

private:
    struct PublishedNode
    {
        ArchiveStorageReader* reader;
        const StorageNode* node;
    };
    using ReaderMap = ArchivePathMap<ArchiveStorageReader*>;
    using NodeMap = std::map<EngineString, PublishedNode>;

    void Publish(ArchiveStorageReader* reader);
    // The node map key of a path: the prefix and one leading '/' skipped. Under the mutex.
    EngineString NodeKey(const char* path) const;
    const StorageNode* FindNode(const char* path) const;

    EngineString m_Prefix;
    dynamic_array<ArchiveStorageReader*> m_PublishedReaders;
    ReaderMap m_MountedArchives;
    mutable EngineMutex m_Mutex;
    NodeMap m_NodeMap;
};
