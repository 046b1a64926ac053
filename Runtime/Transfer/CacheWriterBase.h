#pragma once
#include <cstddef>
#include <cstdint>

// A growing target of bytes handed out one block at a time to a BlockCacheWriter.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Called once when writing ends, with the final length.
    virtual bool CompleteWriting(size_t size) = 0;
    // Makes the block writable, growing the store as needed.
    virtual void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const char* GetPathName() const = 0;
    // No writer of the engine keeps its target as one range: every one logs and answers null.
    virtual uint8_t* GetAddressOfMemory();
};
