#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemHandler.h"

class IFile;

// Lets a FileAccessor open an IFile that belongs to no file system handler. The adapter lives in
// memory of the label it records and retires itself when the entry is closed, destroying the file
// too when it owns it. One entry per adapter.
class IFileAdapter : public FileAccessorHandler
{
public:
    IFileAdapter(IFile* file, MemLabel label, bool ownsFile);

    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& bytesWritten) override;
    bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    // Retires the adapter (and an owned file); the entry is left without a file or accessor.
    bool Close(FileEntryRecord& entry) override;
    bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryRecord& entry) override;
    bool SetLength(FileEntryRecord& entry, uint64_t length) override;
    uint64_t Size(FileEntryRecord& entry) override;

private:
    IFile* m_File;
    MemLabel m_Label;
    bool m_OwnsFile;
};

// An entry with an empty path and no handler whose accessor handler is a new adapter around file
// (allocated under label). Opening a FileAccessor on it reaches the file; closing it retires the
// adapter. When ownsFile is set the file must live in memory of the same label.
FileEntryRecord MakeFileEntryForFile(MemLabel label, IFile* file, bool ownsFile);
