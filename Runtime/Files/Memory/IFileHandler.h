#pragma once
#include <cstdint>

#include "Runtime/Files/FileSystemHandler.h"

class IFile;

// A file system whose open entries hold an IFile in entry.file (memory files, archive read files):
// the reads, writes and seeks of an open entry go to its file. Opening, closing and sizes stay the
// file system's own.
class IFileHandler : public FileSystemHandler
{
public:
    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& bytesWritten) override;
    bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryRecord& entry) override;
    bool SetLength(FileEntryRecord& entry, uint64_t length) override;

protected:
    // The entry's open file; null when nothing is open.
    static IFile* OpenFileOf(const FileEntryRecord& entry);
    // Binds the entry to this handler with the file open in it.
    void SetOpenFile(FileEntryRecord& entry, IFile* file);
};
