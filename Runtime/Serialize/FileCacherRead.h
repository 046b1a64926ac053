#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Transfer/CacheReaderBase.h"

// Reads a file in blocks of a fixed size through two cache slots, so that a cursor crossing from one
// block to the next keeps the first one. Blocks are read on the calling thread when first locked.
// Owned by one serialized file and used by one thread at a time.
class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const char* path, size_t cacheSize);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    bool IsOpen() const { return m_File.IsOpen(); }
    // The system's error number of a failed open (errno), 0 once open.
    int GetOpenError() const { return m_OpenError; }

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int block) override;
    size_t GetCacheSize() const override { return m_CacheSize; }
    const char* GetPathName() const override { return m_Path.c_str(); }
    size_t GetFileLength() const override { return m_FileLength; }

private:
    struct Slot
    {
        uint8_t* buffer = nullptr;
        int block = -1;
        int locks = 0;
        size_t length = 0;
    };

    std::string m_Path;
    size_t m_CacheSize;
    size_t m_FileLength = 0;
    int m_OpenError = 0;
    FileAccessor m_File;
    Slot m_Slots[2];
    int m_NextVictim = 0;
};
