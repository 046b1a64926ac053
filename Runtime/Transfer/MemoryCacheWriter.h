#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/CacheWriterBase.h"

// Writes into a byte array it does not own, growing it to the end of every block it hands out and
// cutting it to the exact length when writing completes.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kCacheSize = 256;

    explicit MemoryCacheWriter(dynamic_array<uint8_t>& data) : m_Data(&data) {}

    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int) override { m_LockCount--; }
    size_t GetCacheSize() const override { return kCacheSize; }
    const char* GetPathName() const override { return "MemoryStream"; }

private:
    dynamic_array<uint8_t>* m_Data;
    int m_LockCount = 0;
};
