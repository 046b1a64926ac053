#include "Runtime/Graphics/AsyncUploadRingBuffer.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr int kRingAlignment = 16;

uint32_t NextPowerOfTwo(uint32_t size)
{
    uint32_t capacity = 1;
    while (capacity < size && capacity != 0x80000000u)
        capacity <<= 1;
    return capacity < size ? 0 : capacity;
}
} // namespace

AsyncUploadRingBuffer::AsyncUploadRingBuffer(uint32_t size)
{
    const uint32_t capacity = NextPowerOfTwo(size);
    if (capacity == 0)
        return;
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(capacity, kRingAlignment, kMemGfxDevice, 0, __FILE__, __LINE__));
    if (m_Data != nullptr)
        m_Capacity = capacity;
}

AsyncUploadRingBuffer::~AsyncUploadRingBuffer()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemGfxDevice);
}

uint8_t* AsyncUploadRingBuffer::Allocate(uint32_t size)
{
    if (m_Data == nullptr)
        return nullptr;
    const uint32_t read = m_ReadPosition.load(std::memory_order_acquire);
    const uint32_t write = m_WritePosition.load(std::memory_order_relaxed);
    const uint32_t wraps = m_WrapCount.load(std::memory_order_relaxed);
    uint32_t space = 0;
    uint32_t offset = write;
    if (wraps == 1)
        space = read > write ? read - write - 1 : 0;
    else if (read <= write)
    {
        const uint32_t front = read < write ? read : m_Capacity;
        if (m_Capacity - write >= size || front < size)
            space = m_Capacity - write;
        else
        {
            space = front;
            offset = 0;
        }
    }
    if (space < size)
        return nullptr;
    uint32_t newWrite = write;
    if (offset == 0 && write != 0)
    {
        m_EndMark.store(write, std::memory_order_relaxed);
        newWrite = 0;
        m_WrapCount.fetch_add(1, std::memory_order_relaxed);
    }
    m_WritePosition.store(newWrite + size, std::memory_order_release);
    return m_Data + offset;
}

void AsyncUploadRingBuffer::Release(uint32_t size)
{
    const uint32_t read = m_ReadPosition.load(std::memory_order_relaxed);
    const uint32_t write = m_WritePosition.load(std::memory_order_acquire);
    if (m_WrapCount.load(std::memory_order_relaxed) == 1)
    {
        const uint32_t end = m_EndMark.load(std::memory_order_relaxed);
        const uint32_t rest = end < read ? 0 : end - read;
        if (write != 0 && rest == 0)
        {
            m_WrapCount.fetch_sub(1, std::memory_order_relaxed);
            m_ReadPosition.store(std::min(size, write), std::memory_order_release);
        }
        else
            m_ReadPosition.store(read + std::min(size, rest), std::memory_order_release);
        return;
    }
    const uint32_t rest = write <= read ? 0 : write - read;
    m_ReadPosition.store(read + std::min(size, rest), std::memory_order_release);
}
