#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

// The loading benchmarks' reference: the file read whole into memory with plain read() calls.
//
// Into a page-aligned buffer: the kernel's copy out of the page cache is fastest when the destination
// lies at the same offset in its page as the file position, and slowest (three to five times here)
// when it lies just past it. A heap buffer's address changes from one process to the next, and with
// it the reference's speed.
class PlainReadBuffer
{
public:
    explicit PlainReadBuffer(size_t size)
        : m_Size(size), m_Data(static_cast<uint8_t*>(std::aligned_alloc(kPageSize, RoundedUp(size))))
    {
        if (m_Data == nullptr)
            std::abort();
    }
    ~PlainReadBuffer() { std::free(m_Data); }
    PlainReadBuffer(const PlainReadBuffer&) = delete;
    PlainReadBuffer& operator=(const PlainReadBuffer&) = delete;

    uint8_t* data() const { return m_Data; }
    size_t size() const { return m_Size; }

private:
    static constexpr size_t kPageSize = 4096;
    static size_t RoundedUp(size_t size) { return (size + kPageSize - 1) / kPageSize * kPageSize; }

    size_t m_Size;
    uint8_t* m_Data;
};

inline void ReadWholeFile(const char* path, PlainReadBuffer& buffer)
{
    const int descriptor = open(path, O_RDONLY);
    size_t done = 0;
    while (done < buffer.size())
    {
        const ssize_t got = read(descriptor, buffer.data() + done, buffer.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(descriptor);
}
