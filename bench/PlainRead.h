#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

// The loading benchmarks' reference: the file read whole into memory with plain read() calls.
inline void ReadWholeFile(const char* path, std::vector<uint8_t>& buffer)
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
