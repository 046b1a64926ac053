#pragma once
#include <cstddef>
#include <cstdint>

namespace Geo
{
// The byte stream the kit reads and writes its blobs through; the host implements it.
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    // The element count, or 0 on failure.
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    // The number of whole elements read.
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual bool SetPosition(uint64_t position) = 0;
    virtual bool IsAtEnd() const = 0;
    virtual bool IsOk() const = 0;
    // The stream's whole length in bytes: the readers check every length they read against what is
    // left before they allocate for it.
    virtual uint64_t GetLength() const = 0;

    uint64_t Remaining() const
    {
        const uint64_t length = GetLength(), position = GetPosition();
        return position < length ? length - position : 0;
    }
};
} // namespace Geo
