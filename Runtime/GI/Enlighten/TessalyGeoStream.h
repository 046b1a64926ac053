#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/GeoStream.h"

class FileAccessor;

// The kit's stream over an open file, through one 4096-byte buffer so that the kit's many small reads
// of a blob cost few file reads. The buffer serves reads and gathers writes alike: fill counts the bytes
// read into it, or the bytes written to it and not yet flushed. Lives on the stack of one reader call.
class TessalyGeoStream : public Geo::IGeoStream
{
public:
    static constexpr uint64_t kBufferSize = 4096;

    // The accessor is not owned and stays open while the stream is used.
    explicit TessalyGeoStream(FileAccessor& accessor);
    TessalyGeoStream(const TessalyGeoStream&) = delete;
    TessalyGeoStream& operator=(const TessalyGeoStream&) = delete;

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t position) override;
    bool IsAtEnd() const override { return m_AtEnd; }
    bool IsOk() const override { return m_Ok; }
    uint64_t GetLength() const override;

    // Writes the pending bytes; false, keeping them, when the file takes fewer.
    bool Flush();

private:
    bool InBuffer(uint64_t position, uint64_t length) const;

    FileAccessor& m_Accessor;
    bool m_Ok;
    bool m_AtEnd;
    uint64_t m_Position;
    uint64_t m_BufferStart;
    uint64_t m_BufferFill;
    uint8_t m_Buffer[kBufferSize];
};
