#include "Runtime/GI/Enlighten/TessalyGeoStream.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Files/FileAccessor.h"

TessalyGeoStream::TessalyGeoStream(FileAccessor& accessor)
    : m_Accessor(accessor), m_Ok(true), m_AtEnd(false), m_Position(0), m_BufferStart(0), m_BufferFill(0)
{
}

bool TessalyGeoStream::InBuffer(uint64_t position, uint64_t length) const
{
    return position >= m_BufferStart && position + length <= m_BufferStart + m_BufferFill;
}

size_t TessalyGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    const uint64_t n = uint64_t(elementSize) * count;
    if (n == 0)
        return 0;
    if (!InBuffer(m_Position, n))
    {
        // A page is worth reading only when it holds the whole request; a request across a page
        // boundary goes straight to the file.
        const uint64_t pageStart = m_Position & ~(kBufferSize - 1);
        if (pageStart + kBufferSize >= m_Position + n)
        {
            uint64_t read = 0;
            if (!m_Accessor.ReadAt(pageStart, kBufferSize, m_Buffer, read))
            {
                m_BufferFill = 0;
                m_Ok = false;
                return 0;
            }
            m_BufferStart = pageStart;
            m_BufferFill = read;
        }
    }
    if (InBuffer(m_Position, n))
    {
        std::memcpy(destination, m_Buffer + (m_Position - m_BufferStart), size_t(n));
        m_Position += n;
        return count;
    }
    uint64_t read = 0;
    if (!m_Accessor.ReadAt(m_Position, n, destination, read) || read < n)
    {
        m_Ok = false;
        return size_t(read / elementSize);
    }
    m_Position += n;
    return count;
}

size_t TessalyGeoStream::Write(const void* source, size_t elementSize, size_t count)
{
    const uint64_t n = uint64_t(elementSize) * count;
    const auto fits = [&]
    {
        return m_Position >= m_BufferStart && m_Position + n <= m_BufferStart + kBufferSize &&
               m_Position <= m_BufferStart + m_BufferFill;
    };
    if (!fits())
    {
        if (!Flush())
        {
            m_Ok = false;
            return 0;
        }
        m_BufferStart = m_Position;
    }
    if (fits())
    {
        std::memcpy(m_Buffer + (m_Position - m_BufferStart), source, size_t(n));
        m_BufferFill = std::max(m_BufferFill, m_Position + n - m_BufferStart);
        m_Position += n;
        return count;
    }
    uint64_t written = 0;
    if (!m_Accessor.WriteAt(m_Position, n, source, written) || written < n)
    {
        m_Ok = false;
        return 0;
    }
    m_Position += n;
    return count;
}

bool TessalyGeoStream::Flush()
{
    if (m_BufferFill == 0)
        return true;
    uint64_t written = 0;
    if (!m_Accessor.WriteAt(m_BufferStart, m_BufferFill, m_Buffer, written) || written != m_BufferFill)
        return false;
    m_BufferFill = 0;
    return true;
}

bool TessalyGeoStream::SetPosition(uint64_t position)
{
    m_Position = position;
    return true;
}

uint64_t TessalyGeoStream::GetLength() const
{
    return m_Accessor.Size();
}
