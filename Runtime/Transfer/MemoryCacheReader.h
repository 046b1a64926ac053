#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/CacheReaderBase.h"

// Reads a byte array it does not own, in 256-byte blocks.
class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr size_t kCacheSize = 256;

    explicit MemoryCacheReader(dynamic_array<uint8_t>& data) : m_Data(&data) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int) override { m_LockCount--; }
    size_t GetCacheSize() const override { return kCacheSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Data->size(); }
    const uint8_t* GetAddressOfMemory() const override { return m_Data->data(); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<uint8_t>* m_Data;
    int m_LockCount = 0;
};
