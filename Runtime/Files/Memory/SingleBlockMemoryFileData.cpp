#include "Runtime/Files/Memory/SingleBlockMemoryFileData.h"

#include <algorithm>
#include <cstring>

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemLabel label, void* bytes, uint64_t length, bool takeOwnership)
    : MemoryFileData(label)
{
    if (bytes != nullptr && length != 0)
    {
        m_Data = static_cast<uint8_t*>(bytes);
        m_Size = length;
        m_Capacity = length;
        m_Owned = takeOwnership;
    }
    else if (length != 0)
        Reserve(length);
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    if (m_Owned && m_Data != nullptr)
        FreeWithLabel(m_Data, GetLabel());
}

bool SingleBlockMemoryFileData::Reserve(uint64_t capacity)
{
    if (capacity <= m_Capacity)
        return true;
    uint8_t* buffer;
    if (m_Owned && m_Data != nullptr)
        buffer = static_cast<uint8_t*>(ReallocateWithLabel(m_Data, capacity, 16, GetLabel(), 0, __FILE__, __LINE__));
    else
    {
        buffer = static_cast<uint8_t*>(AllocateWithLabel(capacity, 16, GetLabel(), 0, __FILE__, __LINE__));
        if (buffer != nullptr && m_Size != 0)
            std::memcpy(buffer, m_Data, m_Size);
    }
    if (buffer == nullptr)
        return false;
    m_Data = buffer;
    m_Capacity = capacity;
    m_Owned = true;
    return true;
}

void SingleBlockMemoryFileData::GrowSize(uint64_t newSize)
{
    if (newSize <= m_Size)
        return;
    std::memset(m_Data + m_Size, 0, newSize - m_Size);
    m_Size = newSize;
}

bool SingleBlockMemoryFileData::LockData(void*& data)
{
    m_Mutex.Lock();
    data = m_Size != 0 ? m_Data : nullptr;
    return true;
}

void SingleBlockMemoryFileData::UnlockData(void*)
{
    m_Mutex.Unlock();
}

uint64_t SingleBlockMemoryFileData::Read(uint64_t position, uint64_t length, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    if (position >= m_Size)
        return 0;
    const uint64_t count = std::min(length, m_Size - position);
    if (count != 0)
        std::memcpy(destination, m_Data + position, count);
    return count;
}

uint64_t SingleBlockMemoryFileData::Write(uint64_t position, uint64_t length, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    if (!m_Owned)
    {
        if (position >= m_Capacity)
            return 0;
        length = std::min(length, m_Capacity - position);
    }
    if (length == 0 || position > UINT64_MAX - length)
        return 0;
    const uint64_t end = position + length;
    if (end > m_Size)
    {
        if (end > m_Capacity && !Reserve(std::max(2 * m_Capacity, end)))
            return 0;
        GrowSize(position);
        m_Size = end;
    }
    std::memcpy(m_Data + position, source, length);
    return length;
}

void SingleBlockMemoryFileData::SetLength(uint64_t length)
{
    ScopedMutexLock lock(m_Mutex);
    if (!Reserve(length))
        return;
    if (length > m_Size)
        GrowSize(length);
    m_Size = length;
}

uint64_t SingleBlockMemoryFileData::Size()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Size;
}

MemoryFileData* SingleBlockMemoryFileData::Clone()
{
    ScopedMutexLock lock(m_Mutex);
    SingleBlockMemoryFileData* clone = NewMemoryFileData<SingleBlockMemoryFileData>(kMemFile, nullptr, m_Size, false);
    if (clone == nullptr)
        return nullptr;
    if (m_Size != 0 && clone->Write(0, m_Size, m_Data) != m_Size)
    {
        clone->Release();
        return nullptr;
    }
    return clone;
}
