#pragma once
#include <cstdint>

#include "Runtime/Files/FileSystemHandler.h"

// A path bound to the handler that owns it. The handler is found once, when the path is set;
// mounting or unmounting later does not rebind the entry. Holds its path in place, so entries are
// cheap to build on the stack. Belongs to one user at a time.
struct FileEntryRecord
{
    // Zero-terminated, '/'-separated, at most kMaxPathLength characters.
    char path[kPathBufferSize];
    // Null when unresolved: then every forwarder answers false or 0.
    FileSystemHandler* handler;
    // Serves Open to Size; set by the owning handler, normally itself.
    FileAccessorHandler* accessorHandler;
    // Reserved for the handler; cleared on every assignment.
    uint64_t handlerWord;
    // The accessor handler's open-file object; null when not open.
    void* file;
    // FileSystemError of the last operation.
    int32_t error;

    FileEntryRecord();
    explicit FileEntryRecord(const char* path);
    FileEntryRecord(const FileEntryRecord& other);
    FileEntryRecord& operator=(const FileEntryRecord& other);
    ~FileEntryRecord();

    // Releases the old binding, stores the path with '\' turned into '/' and binds the handler that
    // claims it. A path longer than kMaxPathLength is refused: it is reported, the entry stays
    // unresolved with an empty path and kFileErrorFailed.
    void SetPath(const char* newPath);
    // Copies path and binding; file, handlerWord and error start cleared.
    void Assign(const FileEntryRecord& other);
    void Clear();
    // The text after the last '/', else after the last '\'; the whole path when it has neither.
    const char* GetFileName() const;

    bool Exists();
    bool IsDirectory();
    // IsDirectory and then Exists.
    bool IsExistingDirectory();
    bool CreateDirectory();
    bool CreateFile();
    bool Delete(bool recursive);
    bool SetFlags(uint32_t mask, uint32_t value);
    bool IsLocked();
    // The accessor handler's answer.
    uint64_t Size();
};
