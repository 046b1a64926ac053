#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/Memory/MemoryFileData.h"

// The block size of files created in the memory file system.
constexpr uint64_t kMemoryFileBlockSize = 8192;

// File bytes in fixed-size blocks, so a growing file never moves what it already holds. A block
// that was never written is a null pointer and reads as zeros; bytes of an allocated block at or
// past the length are kept zero, so growing a file never brings back old contents.
class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    // A zero block size falls back to kMemoryFileBlockSize.
    MultiBlocksMemoryFileData(MemLabel label, uint64_t blockSize);

    // Locks the data; the first block itself when the file fits in it, else a fresh copy that
    // UnlockData frees.
    bool LockData(void*& data) override;
    void UnlockData(void* data) override;
    uint64_t Read(uint64_t position, uint64_t length, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t length, const void* source) override;
    void SetLength(uint64_t length) override;
    uint64_t Size() override;
    MemoryFileData* Clone() override;

    uint64_t GetBlockSize() const { return m_BlockSize; }

protected:
    ~MultiBlocksMemoryFileData() override;

private:
    // Frees the blocks from count on; new entries are null.
    bool ResizeBlocks(size_t count);
    uint8_t* AllocateBlock();

    uint64_t m_BlockSize;
    dynamic_array<uint8_t*> m_Blocks;
    uint64_t m_Length = 0;
    EngineMutex m_Mutex;
};
