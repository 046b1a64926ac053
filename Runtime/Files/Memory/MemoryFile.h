#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Files/FileSystemHandler.h"
#include "Runtime/Files/Memory/IFile.h"

class MemoryFileData;

// An open file over MemoryFileData, holding one reference to it. Used by the memory file system
// and for memory blocks handed to the archive code as ordinary files. One user at a time.
class MemoryFile : public IFile
{
public:
    // Takes a reference to data; without data it makes an empty multi-block file of its own under
    // label.
    MemoryFile(MemLabel label, MemoryFileData* data, FileOpenMode mode);
    ~MemoryFile() override;

    bool IsValid() const override;
    // Drops the data reference.
    bool Close() override;
    // At or past the end: true with 0 bytes.
    bool ReadAt(uint64_t position, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Write(uint64_t length, const void* data, uint64_t& bytesWritten) override;
    // Origin kFileSeekEnd counts back from the end; a target before the start or past the end fails.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override;
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

    MemoryFileData* GetData() const { return m_Data; }

private:
    bool CanRead() const;

    MemoryFileData* m_Data;
    FileOpenMode m_Mode;
    MemLabel m_Label;
    uint64_t m_Position = 0;
};
