#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"

#include <algorithm>
#include <cstring>

size_t MemoryGeoStream::Write(const void* source, size_t elementSize, size_t count)
{
    const size_t n = elementSize * count;
    if (m_Position + n > m_Bytes.size())
        m_Bytes.resize(m_Position + n);
    std::memcpy(&m_Bytes[m_Position], source, n);
    m_Position += n;
    return count;
}

size_t MemoryGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    if (elementSize == 0)
        return 0;
    const size_t available = m_Position < m_Bytes.size() ? m_Bytes.size() - m_Position : 0;
    const size_t whole = std::min(count, available / elementSize);
    std::memcpy(destination, m_Bytes.data() + m_Position, whole * elementSize);
    m_Position += whole * elementSize;
    if (whole < count)
        m_Ok = false;
    return whole;
}

bool MemoryGeoStream::SetPosition(uint64_t position)
{
    m_Position = size_t(position);
    return true;
}
