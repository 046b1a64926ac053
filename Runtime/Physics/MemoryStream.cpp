#include "Runtime/Physics/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace memorystreamdetail
{
constexpr uint32_t kGrowthStep = 4096;

uint8_t* AllocateBytes(uint32_t size)
{
    return static_cast<uint8_t*>(AllocateWithLabel(std::max<uint32_t>(size, 1), 16, kMemFile, 0, __FILE__, __LINE__));
}
} // namespace memorystreamdetail

namespace msd = memorystreamdetail;

MemoryStream::MemoryStream(uint8_t* data, uint32_t size)
    : m_OwnsBuffer(data == nullptr), m_Capacity(size), m_Data(data != nullptr ? data : msd::AllocateBytes(size))
{
    // A caller's buffer is there to be read: all of it counts as written.
    if (!m_OwnsBuffer)
        m_Size = size;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer)
        FreeWithLabel(m_Data, kMemFile);
}

uint32_t MemoryStream::Write(const void* source, uint32_t count)
{
    if (uint64_t(m_Size) + count >= m_Capacity)
    {
        const uint64_t grown = uint64_t(m_Capacity) + (count <= msd::kGrowthStep ? msd::kGrowthStep : 2ull * count);
        if (grown > UINT32_MAX)
            return 0;
        uint8_t* bigger = msd::AllocateBytes(static_cast<uint32_t>(grown));
        std::memcpy(bigger, m_Data, m_Size);
        if (m_OwnsBuffer)
            FreeWithLabel(m_Data, kMemFile);
        m_Data = bigger;
        m_OwnsBuffer = true;
        m_Capacity = static_cast<uint32_t>(grown);
    }
    std::memcpy(m_Data + m_Size, source, count);
    m_Size += count;
    return count;
}

uint32_t MemoryStream::Read(void* destination, uint32_t count)
{
    const uint32_t left = m_Size - m_ReadPosition;
    const uint32_t n = std::min(count, left);
    std::memcpy(destination, m_Data + m_ReadPosition, n);
    m_ReadPosition += n;
    return n;
}
