#pragma once
#include <cstdint>

#include "Runtime/Files/Memory/IFile.h"

class ArchiveStorageReader;
struct StorageNode;

// An open node of an archive: reads the node's byte range through the archive's shared reader. Holds
// one reference on the reader and keeps its file open until closed. Read-only; one user at a time.
// Allocated under kMemFile.
class ArchiveReadFile : public IFile
{
public:
    // Takes over one reference on the reader and one open of its archive file.
    ArchiveReadFile(ArchiveStorageReader* reader, const StorageNode* node);
    ~ArchiveReadFile() override;

    bool IsValid() const override;
    bool Close() override;
    // Reads no further than the node's end; a position past the node fails.
    bool ReadAt(uint64_t position, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Write(uint64_t length, const void* data, uint64_t& bytesWritten) override;
    // Origin kFileSeekEnd counts back from the node size; a target at or past the size fails.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override;
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

private:
    ArchiveStorageReader* m_Reader;
    const StorageNode* m_Node;
    uint64_t m_Position;
};
