#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Files/Memory/MemoryFileData.h"

// A bounded byte stream between one writer thread and one reader thread. The writer appends in
// 32 KiB blocks; a block becomes visible to the reader once it is full or the writing is finished.
// The reader waits for bytes that have not arrived and hands consumed blocks back with Discard, so
// that with the limit on (SetUnlimited(false)) at most maxBlocks blocks exist and the writer waits
// for a free one. SetWaiting(false) releases both sides when a transfer is cancelled.
class RingBufferMemoryFileData : public MemoryFileData
{
public:
    static constexpr uint64_t kBlockSize = 32768;

    explicit RingBufferMemoryFileData(MemLabel label);

    bool LockData(void*& data) override;
    void UnlockData(void* data) override;
    // Waits until length bytes from position are there, the writing is finished, or waiting is
    // switched off; answers the bytes copied. Bytes already discarded are not there any more (0).
    uint64_t Read(uint64_t position, uint64_t length, void* destination) override;
    // Appends; position is ignored. May wait for a free block.
    uint64_t Write(uint64_t position, uint64_t length, const void* source) override;
    void SetLength(uint64_t length) override;
    uint64_t Size() override;
    MemoryFileData* Clone() override;

    void SetUnlimited(bool unlimited);
    // Never lowers the limit.
    void SetMaxBlocks(uint32_t count);
    void SetWaiting(bool wait);
    // Publishes the partly filled block; readers then get 0 bytes at the end instead of waiting.
    void FinishWriting();
    // Recycles every filled block that lies wholly before position.
    void Discard(uint64_t position);

protected:
    ~RingBufferMemoryFileData() override;

private:
    uint8_t* AcquireBlock();
    // Under filledMutex.
    bool PublishWriteBlock(uint64_t bytes);

    uint32_t m_BlocksAllocated = 0;
    uint32_t m_MaxBlocks = 4;
    uint64_t m_WriteUsed = 0;
    uint8_t* m_WriteBlock = nullptr;

    uint64_t m_Discarded = 0;
    uint64_t m_Available = 0;
    dynamic_array<uint8_t*> m_Filled;
    bool m_WriteFinished = false;
    EngineMutex m_FilledMutex;

    dynamic_array<uint8_t*> m_Free;
    bool m_Unlimited = true;
    EngineMutex m_FreeMutex;

    std::atomic<bool> m_FreeClosed{false};
    std::atomic<bool> m_StopWaitingForFree{false};
    Semaphore m_FreeSignal;
    std::atomic<bool> m_ReadClosed{false};
    std::atomic<bool> m_StopReading{false};
    Semaphore m_DataSignal;
};
