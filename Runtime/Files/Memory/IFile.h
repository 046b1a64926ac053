#pragma once
#include <cstdint>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Files/FileSystemHandler.h"

// An open file that is not bound to a file system handler: memory files, archive read files. A
// FileAccessor reaches one through an IFileAdapter. One user at a time.
class IFile
{
public:
    IFile() = default;
    virtual ~IFile() = default;
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;

    virtual bool IsValid() const = 0;
    virtual bool Close() = 0;
    virtual bool ReadAt(uint64_t position, uint64_t length, void* buffer, uint64_t& bytesRead) = 0;
    // Reads at the current position.
    virtual bool Read(uint64_t length, void* buffer, uint64_t& bytesRead) = 0;
    virtual bool WriteAt(uint64_t position, uint64_t length, const void* data, uint64_t& bytesWritten) = 0;
    // Writes at the current position.
    virtual bool Write(uint64_t length, const void* data, uint64_t& bytesWritten) = 0;
    // An origin outside FileSeekOrigin counts from the start.
    virtual bool Seek(int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position() const = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t Size() const = 0;
};

// Places a file of kind T in memory of label; null (after the out-of-memory report) when there is
// none. DeleteLabelledFile destroys it and frees it under the same label.
template <class T, class... Args> T* NewLabelledFile(MemLabel label, Args... args)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T), label, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(args...) : nullptr;
}

inline void DeleteLabelledFile(IFile* file, MemLabel label)
{
    if (file == nullptr)
        return;
    file->~IFile();
    FreeWithLabel(file, label);
}
