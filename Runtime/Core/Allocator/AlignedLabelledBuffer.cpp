#include "Runtime/Core/Allocator/AlignedLabelledBuffer.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

AlignedLabelledBuffer::AlignedLabelledBuffer(MemLabel label, const void* data, size_t size, uint64_t value)
    : m_Label(label), m_Value(value)
{
    AllocateAndCopy(data, size, size);
}

AlignedLabelledBuffer::AlignedLabelledBuffer(const AlignedLabelledBuffer& other)
    : m_Label(other.m_Label), m_Value(other.m_Value)
{
    AllocateAndCopy(other.m_Data, other.m_Capacity, other.m_Size);
}

AlignedLabelledBuffer::~AlignedLabelledBuffer()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, m_Label);
}

void AlignedLabelledBuffer::AllocateAndCopy(const void* data, size_t capacity, size_t size)
{
    if (capacity == 0)
        return;
    m_Data = AllocateWithLabel(capacity, kAlignment, m_Label, kAllocateOptionNone, "", 22);
    if (m_Data == nullptr)
        return;
    m_Capacity = capacity;
    m_Size = size;
    if (size != 0)
        std::memcpy(m_Data, data, size);
}
