#pragma once
#include <cstdint>

// Byte by byte, so that what hashes read does not depend on the host's byte order or the input's
// alignment.
inline uint32_t ReadLittleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t ReadLittleEndian64(const unsigned char* p)
{
    return static_cast<uint64_t>(ReadLittleEndian32(p)) | static_cast<uint64_t>(ReadLittleEndian32(p + 4)) << 32;
}
