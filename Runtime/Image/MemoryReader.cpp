#include "Runtime/Image/MemoryReader.h"

#include <algorithm>
#include <cstring>

size_t MemoryReader::Read(void* reader, void* buffer, size_t byteCount)
{
    MemoryReader& self = *static_cast<MemoryReader*>(reader);
    const size_t count = std::min(self.remaining, byteCount);
    if (count != 0)
        std::memcpy(buffer, self.data, count);
    self.data += count;
    self.remaining -= count;
    return count;
}
