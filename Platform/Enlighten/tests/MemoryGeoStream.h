#pragma once
#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Enlighten/GeoStream.h"

// A stream over bytes in memory, for the kit's tests.
class MemoryGeoStream : public Geo::IGeoStream
{
public:
    explicit MemoryGeoStream(std::string bytes = {}) : m_Bytes(std::move(bytes)) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override
    {
        const size_t n = elementSize * count;
        if (m_Position + n > m_Bytes.size())
            m_Bytes.resize(m_Position + n);
        std::memcpy(&m_Bytes[m_Position], source, n);
        m_Position += n;
        return count;
    }
    size_t Read(void* destination, size_t elementSize, size_t count) override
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
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t position) override
    {
        m_Position = size_t(position);
        return true;
    }
    bool IsAtEnd() const override { return false; }
    bool IsOk() const override { return m_Ok; }
    uint64_t GetLength() const override { return m_Bytes.size(); }

    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
    size_t m_Position = 0;
    bool m_Ok = true;
};
