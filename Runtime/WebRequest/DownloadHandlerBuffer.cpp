#include "Runtime/WebRequest/DownloadHandlerBuffer.h"

#include <algorithm>
#include <cstring>

uint32_t DownloadHandlerBuffer::AppendReceivedBytes(const uint8_t* bytes, uint32_t length)
{
    const size_t offset = m_Data.size();
    if (!m_Data.resize(offset + length))
        return 0;
    std::memcpy(m_Data.data() + offset, bytes, length);
    m_ReceivedCount.fetch_add(length);
    m_HeldBytes.store(m_Data.size());
    UpdateExpectedLength();
    return length;
}

void DownloadHandlerBuffer::ReserveForContentLength(uint32_t expectedLength)
{
    m_AnnouncedLength = std::max(m_AnnouncedLength, expectedLength);
    m_Data.reserve(std::min(expectedLength, kMaxReservation));
    UpdateExpectedLength();
}

void DownloadHandlerBuffer::UpdateExpectedLength()
{
    m_ExpectedLength.store(std::max<uint64_t>(m_AnnouncedLength, m_Data.capacity()));
}

float DownloadHandlerBuffer::Progress() const
{
    if (IsDone())
        return 1.0f;
    const uint64_t expected = m_ExpectedLength.load();
    if (expected == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(m_HeldBytes.load()) / static_cast<float>(expected));
}
