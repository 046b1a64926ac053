#pragma once
#include <string>

#include "Platform/Enlighten/GeoStream.h"

// A stream over bytes in memory, for the tests of the kit and of its users.
class MemoryGeoStream : public Geo::IGeoStream
{
public:
    explicit MemoryGeoStream(std::string bytes = {}) : m_Bytes(std::move(bytes)) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    // Short of the end: the whole elements that are there, and the stream is no longer ok.
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t position) override;
    bool IsAtEnd() const override { return false; }
    bool IsOk() const override { return m_Ok; }
    uint64_t GetLength() const override { return m_Bytes.size(); }

    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
    size_t m_Position = 0;
    bool m_Ok = true;
};
