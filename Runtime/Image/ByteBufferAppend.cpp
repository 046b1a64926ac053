#include "Runtime/Image/ByteBufferAppend.h"

#include <algorithm>
#include <cstring>

bool AppendToByteBuffer(dynamic_array<uint8_t>& buffer, const void* data, size_t size)
{
    const size_t old = buffer.size();
    const size_t needed = old + size;
    if (needed > buffer.capacity() && !buffer.reserve(std::max(needed, buffer.capacity() + buffer.capacity() / 2)))
        return false;
    if (!buffer.resize(needed))
        return false;
    if (size != 0)
        std::memcpy(buffer.data() + old, data, size);
    return true;
}
