#pragma once
#include <cstdint>

#include "Runtime/Files/FileEntryRecord.h"

// The open-file object callers hold: an entry of its own and the calls of its accessor handler.
// Belongs to one thread at a time.
class FileAccessor
{
public:
    FileAccessor();
    // Closes what is still open; a failing close is reported, never fatal.
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // Binds a copy of the entry and opens it; the accessor counts as open from the attempt on, so a
    // failed open is still closed on destruction.
    bool Open(const FileEntryRecord& entry, FileOpenMode mode, int flags = 0);
    bool Open(const char* path, FileOpenMode mode, int flags = 0);
    // True when not open; false when there is no accessor handler.
    bool Close();

    bool ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead);
    bool Read(uint64_t length, void* buffer, uint64_t& bytesRead);
    bool WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& bytesWritten);
    bool Write(uint64_t length, const void* data, uint64_t& bytesWritten);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Position();
    bool SetLength(uint64_t length);
    uint64_t Size();

    FileEntryRecord& GetEntry() { return m_Entry; }
    const FileEntryRecord& GetEntry() const { return m_Entry; }
    bool IsOpen() const { return m_IsOpen; }

private:
    friend bool LockEntry(FileEntryRecord& entry, FileLockOperation operation, FileAccessor* accessor);

    FileEntryRecord m_Entry;
    bool m_IsOpen;
};

// The entry handler's Lock (operation is a FileLockOperation). When it succeeds and an accessor is
// given, the accessor's entry is assigned from the entry and takes over its open-file object.
bool LockEntry(FileEntryRecord& entry, FileLockOperation operation, FileAccessor* accessor);
