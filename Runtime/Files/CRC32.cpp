#include "Runtime/Files/CRC32.h"

#include <zlib.h>

// zlib's CRC-32 inverts on the way in and out; undoing both leaves the bare step, so pieces chain.
uint32_t UpdateCRC32(uint32_t crc, const void* bytes, size_t length)
{
    if (length == 0)
        return crc;
    return ~static_cast<uint32_t>(crc32_z(~crc, static_cast<const Bytef*>(bytes), length));
}
