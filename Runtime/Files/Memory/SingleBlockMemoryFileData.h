#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/Memory/MemoryFileData.h"

// File bytes in one contiguous buffer. It may wrap memory handed in by the caller: without
// ownership that memory is written in place and never grows or gets freed; with ownership it is
// treated as allocated under the data's label.
class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // With bytes and a length the buffer wraps them without copying; with a length alone an owned
    // buffer of that capacity is reserved (size 0).
    SingleBlockMemoryFileData(MemLabel label, void* bytes, uint64_t length, bool takeOwnership);

    bool LockData(void*& data) override;
    void UnlockData(void* data) override;
    uint64_t Read(uint64_t position, uint64_t length, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t length, const void* source) override;
    void SetLength(uint64_t length) override;
    uint64_t Size() override;
    MemoryFileData* Clone() override;

protected:
    ~SingleBlockMemoryFileData() override;

private:
    bool Reserve(uint64_t capacity);
    // Bytes between the old end and a new one read as zeros, not as whatever the buffer held.
    void GrowSize(uint64_t newSize);

    uint8_t* m_Data = nullptr;
    uint64_t m_Size = 0;
    uint64_t m_Capacity = 0;
    bool m_Owned = true;
    EngineMutex m_Mutex;
};
