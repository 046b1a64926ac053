#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Files/FileSystemHandler.h"

// Several handlers answering as one, the last added asked first. An entry opened through the chain
// ends up bound to the handler that opened it, so the chain itself never serves an open file. It
// does not own its handlers. Handlers are added during start-up only.
class HandlerChain : public FileSystemHandler
{
public:
    HandlerChain();

    void AddHandler(FileSystemHandler* handler);

    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool Close(FileEntryRecord& entry) override;
    uint64_t Size(FileEntryRecord& entry) override;

    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    const char* Name() const override { return "Chain"; }
    bool Parent(const char* path, EngineString& parent) override;
    const char* FileName(const char* path) override;
    bool IsDirectory(FileEntryRecord& entry) override;
    bool IsMarked(FileEntryRecord& entry) override;
    bool IsSymLink(FileEntryRecord& entry) override;
    FileTime ModificationTime(FileEntryRecord& entry) override;
    bool IsLocked(FileEntryRecord& entry) override;
    bool SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value) override;
    bool CreateFile(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    bool DeleteTree(FileEntryRecord& entry) override;
    bool Resolve(FileEntryRecord& entry, FileEntryRecord& resolved) override;
    bool Lock(FileEntryRecord& entry, FileLockOperation operation) override;
    bool Copy(FileEntryRecord& source, FileEntryRecord& destination) override;
    bool Move(FileEntryRecord& source, FileEntryRecord& destination) override;
    bool ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags) override;
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Touch(FileEntryRecord& entry) override;
    bool Exists(FileEntryRecord& entry) override;

private:
    // The first handler, last added first, that says the entry exists; null when none.
    FileSystemHandler* ExistingOwner(FileEntryRecord& entry);

    dynamic_array<FileSystemHandler*> m_Handlers;
};
