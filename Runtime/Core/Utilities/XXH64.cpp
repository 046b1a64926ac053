#include "Runtime/Core/Utilities/XXH64.h"

#include <bit>

#include "Runtime/Core/Utilities/LittleEndianRead.h"

namespace xxh64detail
{
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

inline uint64_t XXH64Round(uint64_t accumulator, uint64_t input)
{
    accumulator += input * kPrime2;
    accumulator = std::rotl(accumulator, 31);
    return accumulator * kPrime1;
}

inline uint64_t XXH64MergeRound(uint64_t accumulator, uint64_t value)
{
    accumulator ^= XXH64Round(0, value);
    return accumulator * kPrime1 + kPrime4;
}
} // namespace xxh64detail

uint64_t ComputeXXH64(const void* data, size_t length, uint64_t seed)
{
    using namespace xxh64detail;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    const unsigned char* const end = p + length;
    uint64_t h;
    if (length >= 32)
    {
        const unsigned char* const limit = end - 32;
        uint64_t v1 = seed + kPrime1 + kPrime2;
        uint64_t v2 = seed + kPrime2;
        uint64_t v3 = seed;
        uint64_t v4 = seed - kPrime1;
        do
        {
            v1 = XXH64Round(v1, ReadLittleEndian64(p));
            v2 = XXH64Round(v2, ReadLittleEndian64(p + 8));
            v3 = XXH64Round(v3, ReadLittleEndian64(p + 16));
            v4 = XXH64Round(v4, ReadLittleEndian64(p + 24));
            p += 32;
        } while (p <= limit);
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        h = XXH64MergeRound(h, v1);
        h = XXH64MergeRound(h, v2);
        h = XXH64MergeRound(h, v3);
        h = XXH64MergeRound(h, v4);
    }
    else
        h = seed + kPrime5;

    h += static_cast<uint64_t>(length);
    for (; p + 8 <= end; p += 8)
    {
        h ^= XXH64Round(0, ReadLittleEndian64(p));
        h = std::rotl(h, 27) * kPrime1 + kPrime4;
    }
    if (p + 4 <= end)
    {
        h ^= static_cast<uint64_t>(ReadLittleEndian32(p)) * kPrime1;
        h = std::rotl(h, 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; p++)
    {
        h ^= static_cast<uint64_t>(*p) * kPrime5;
        h = std::rotl(h, 11) * kPrime1;
    }
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}
