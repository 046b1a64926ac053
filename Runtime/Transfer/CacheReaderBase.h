#pragma once
#include <cstddef>
#include <cstdint>

// A source of bytes handed out one block at a time to a BlockCacheReader. Block sizes are multiples
// of 4 so that aligning inside a block aligns the absolute position. One thread at a time.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies size bytes at the absolute position into destination, bypassing the blocks.
    virtual void DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes the block available; end is one past its last valid byte.
    virtual void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual size_t GetCacheSize() const = 0;
    // Names the source in messages.
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The whole source when it is one range of memory; stores that are not log and answer null.
    virtual const uint8_t* GetAddressOfMemory() const;
};
