#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/Memory/IFileHandler.h"

class MemoryFileData;

// Files and folders kept in memory below a prefix (the root's is "mem:/"). Paths are
// case-insensitive: a node's key is its path below the prefix, case-folded, without a leading or
// trailing '/'. File bytes are MemoryFileData shared by reference between the nodes and the open
// MemoryFiles: Copy shares the bytes, and whichever side is opened for writing afterwards writes
// into a copy of its own, so neither side ever sees the other's writes. One writer or any number
// of readers at a time; a reader opened earlier keeps reading while a writer works. One mutex
// guards the nodes; open files read and write their data without it.
class MemoryFileSystem : public IFileHandler
{
public:
    // A trailing '/' of the prefix is dropped.
    explicit MemoryFileSystem(const char* prefix);
    ~MemoryFileSystem() override;

    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    // True also when nothing was open.
    bool Close(FileEntryRecord& entry) override;
    uint64_t Size(FileEntryRecord& entry) override;

    // The prefix anywhere in the path.
    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    const char* Name() const override { return "Memory"; }
    bool Parent(const char* path, EngineString& parent) override;
    const char* FileName(const char* path) override;
    bool IsDirectory(FileEntryRecord& entry) override;
    bool IsMarked(FileEntryRecord& entry) override;
    bool IsSymLink(FileEntryRecord& entry) override;
    FileTime ModificationTime(FileEntryRecord& entry) override;
    // Open for writing.
    bool IsLocked(FileEntryRecord& entry) override;
    bool SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value) override;
    // False for a path that exists.
    bool CreateFile(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    // A folder with children needs recursive; the top folder is never deleted.
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    bool DeleteTree(FileEntryRecord& entry) override;
    bool Resolve(FileEntryRecord& entry, FileEntryRecord& resolved) override;
    bool Lock(FileEntryRecord& entry, FileLockOperation operation) override;
    // Shares the source's bytes with the destination; refused while either is open for writing.
    bool Copy(FileEntryRecord& source, FileEntryRecord& destination) override;
    // Moves a file, or a folder with everything below it; never into the source itself.
    bool Move(FileEntryRecord& source, FileEntryRecord& destination) override;
    bool ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags) override;
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Touch(FileEntryRecord& entry) override;
    bool Exists(FileEntryRecord& entry) override;

private:
    enum NodeState : int
    {
        kNodeOpenForReading = 1,
        kNodeOpenForWriting = 2,
        kNodeIdle = 8,
    };

    struct Node
    {
        // One reference; null for a folder.
        MemoryFileData* data = nullptr;
        FileTime time = {};
        int state = kNodeIdle;
        uint32_t flags = 0;
        // The data is also held by another node: clone it before writing.
        bool shared = false;
        // The path as first given, when its letter case differs from the key.
        EngineString name;
    };

    using NodeMap =
        std::map<EngineString, Node, std::less<>, LabelledStlAllocator<std::pair<const EngineString, Node>, kMemFile>>;

    // The path below the prefix, without the leading separators and one trailing '/'.
    EngineString StripPath(const char* path) const;
    EngineString KeyOf(const char* path) const;
    // Under the mutex; an existing node is returned unchanged.
    Node* CreateNode(const char* path, bool isFolder);
    Node* FindNode(const char* path);
    // Drops the node's data reference.
    static void ReleaseNode(Node& node);

    EngineString m_Prefix;
    NodeMap m_Nodes;
    EngineMutex m_Mutex;
};
