#include "Runtime/WebRequest/UploadHandlerRaw.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

UploadHandlerRaw::UploadHandlerRaw(const void* data, uint64_t length)
{
    if (data == nullptr || length == 0)
        return;
    m_Data = static_cast<uint8_t*>(
        AllocateWithLabel(static_cast<size_t>(length), 16, kMemWebRequest, 0, __FILE__, __LINE__));
    if (m_Data == nullptr)
        return;
    std::memcpy(m_Data, data, static_cast<size_t>(length));
    m_Length = length;
}

UploadHandlerRaw::~UploadHandlerRaw()
{
    FreeWithLabel(m_Data, kMemWebRequest);
    m_Data = nullptr;
    m_Length = 0;
    m_Position = 0;
}

uint32_t UploadHandlerRaw::Read(void* destination, size_t elementSize, size_t elementCount)
{
    if (m_Data == nullptr || m_Length == 0)
        return kReadFailed;
    if (m_Position >= m_Length)
        return 0;
    // One read never reports more than the result can carry below the failure value.
    const uint64_t asked = std::min<uint64_t>(uint64_t(elementSize) * elementCount, kReadFailed - 1);
    const uint64_t count = std::min(asked, m_Length - m_Position);
    std::memcpy(destination, m_Data + m_Position, static_cast<size_t>(count));
    m_Position += count;
    return static_cast<uint32_t>(count);
}

float UploadHandlerRaw::GetProgress() const
{
    return m_Length == 0 ? 1.0f : static_cast<float>(m_Position) / static_cast<float>(m_Length);
}
