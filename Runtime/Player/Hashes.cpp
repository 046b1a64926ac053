#include "Runtime/Player/Hashes.h"

#include <cstring>

namespace hashesdetail
{
inline uint64_t Rotl64(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Byte by byte so the result does not depend on the host's byte order or the input's alignment.
inline uint64_t Read64(const unsigned char* p)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; i++)
        value |= static_cast<uint64_t>(p[i]) << (8 * i);
    return value;
}

inline uint32_t Read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

inline uint64_t XXH64Round(uint64_t accumulator, uint64_t input)
{
    accumulator += input * kPrime2;
    accumulator = Rotl64(accumulator, 31);
    return accumulator * kPrime1;
}

inline uint64_t XXH64MergeRound(uint64_t accumulator, uint64_t value)
{
    accumulator ^= XXH64Round(0, value);
    return accumulator * kPrime1 + kPrime4;
}

constexpr uint64_t kSpookyConst = 0xDEADBEEFDEADBEEFULL;
constexpr size_t kSpookyVars = 12;
constexpr size_t kSpookyBlockSize = kSpookyVars * 8;
constexpr size_t kSpookyBufSize = 2 * kSpookyBlockSize;

inline void ShortMix(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h2 = Rotl64(h2, 50);
    h2 += h3;
    h0 ^= h2;
    h3 = Rotl64(h3, 52);
    h3 += h0;
    h1 ^= h3;
    h0 = Rotl64(h0, 30);
    h0 += h1;
    h2 ^= h0;
    h1 = Rotl64(h1, 41);
    h1 += h2;
    h3 ^= h1;
    h2 = Rotl64(h2, 54);
    h2 += h3;
    h0 ^= h2;
    h3 = Rotl64(h3, 48);
    h3 += h0;
    h1 ^= h3;
    h0 = Rotl64(h0, 38);
    h0 += h1;
    h2 ^= h0;
    h1 = Rotl64(h1, 37);
    h1 += h2;
    h3 ^= h1;
    h2 = Rotl64(h2, 62);
    h2 += h3;
    h0 ^= h2;
    h3 = Rotl64(h3, 34);
    h3 += h0;
    h1 ^= h3;
    h0 = Rotl64(h0, 5);
    h0 += h1;
    h2 ^= h0;
    h1 = Rotl64(h1, 36);
    h1 += h2;
    h3 ^= h1;
}

inline void ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h3 ^= h2;
    h2 = Rotl64(h2, 15);
    h3 += h2;
    h0 ^= h3;
    h3 = Rotl64(h3, 52);
    h0 += h3;
    h1 ^= h0;
    h0 = Rotl64(h0, 26);
    h1 += h0;
    h2 ^= h1;
    h1 = Rotl64(h1, 51);
    h2 += h1;
    h3 ^= h2;
    h2 = Rotl64(h2, 28);
    h3 += h2;
    h0 ^= h3;
    h3 = Rotl64(h3, 9);
    h0 += h3;
    h1 ^= h0;
    h0 = Rotl64(h0, 47);
    h1 += h0;
    h2 ^= h1;
    h1 = Rotl64(h1, 54);
    h2 += h1;
    h3 ^= h2;
    h2 = Rotl64(h2, 32);
    h3 += h2;
    h0 ^= h3;
    h3 = Rotl64(h3, 25);
    h0 += h3;
    h1 ^= h0;
    h0 = Rotl64(h0, 63);
    h1 += h0;
}

// The block mix: one 96-byte block into the 12-word state; the rotation of each word is fixed.
inline void Mix(const uint64_t* data, uint64_t* s)
{
    static constexpr int kRotations[kSpookyVars] = {11, 32, 43, 31, 17, 28, 39, 57, 55, 54, 22, 46};
    for (size_t i = 0; i < kSpookyVars; i++)
    {
        s[i] += data[i];
        s[(i + 2) % kSpookyVars] ^= s[(i + 10) % kSpookyVars];
        s[(i + 11) % kSpookyVars] ^= s[i];
        s[i] = Rotl64(s[i], kRotations[i]);
        s[(i + 11) % kSpookyVars] += s[(i + 1) % kSpookyVars];
    }
}

inline void EndPartial(uint64_t* h)
{
    static constexpr int kRotations[kSpookyVars] = {44, 15, 34, 21, 38, 33, 10, 13, 38, 53, 42, 54};
    for (size_t i = 0; i < kSpookyVars; i++)
    {
        h[(i + 11) % kSpookyVars] += h[(i + 1) % kSpookyVars];
        h[(i + 2) % kSpookyVars] ^= h[(i + 11) % kSpookyVars];
        h[(i + 1) % kSpookyVars] = Rotl64(h[(i + 1) % kSpookyVars], kRotations[i]);
    }
}

inline void End(const uint64_t* data, uint64_t* h)
{
    for (size_t i = 0; i < kSpookyVars; i++)
        h[i] += data[i];
    EndPartial(h);
    EndPartial(h);
    EndPartial(h);
}

inline void LoadWords(const unsigned char* p, uint64_t* words, size_t count)
{
    for (size_t i = 0; i < count; i++)
        words[i] = Read64(p + 8 * i);
}
} // namespace hashesdetail

uint64_t ComputeXXH64(const void* data, size_t length, uint64_t seed)
{
    using namespace hashesdetail;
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
            v1 = XXH64Round(v1, Read64(p));
            v2 = XXH64Round(v2, Read64(p + 8));
            v3 = XXH64Round(v3, Read64(p + 16));
            v4 = XXH64Round(v4, Read64(p + 24));
            p += 32;
        } while (p <= limit);
        h = Rotl64(v1, 1) + Rotl64(v2, 7) + Rotl64(v3, 12) + Rotl64(v4, 18);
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
        h ^= XXH64Round(0, Read64(p));
        h = Rotl64(h, 27) * kPrime1 + kPrime4;
    }
    if (p + 4 <= end)
    {
        h ^= static_cast<uint64_t>(Read32(p)) * kPrime1;
        h = Rotl64(h, 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; p++)
    {
        h ^= static_cast<uint64_t>(*p) * kPrime5;
        h = Rotl64(h, 11) * kPrime1;
    }
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

void SpookyHashShort(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    const unsigned char* p = static_cast<const unsigned char*>(message);
    size_t remainder = length % 32;
    uint64_t a = *hash1;
    uint64_t b = *hash2;
    uint64_t c = hashesdetail::kSpookyConst;
    uint64_t d = hashesdetail::kSpookyConst;

    if (length > 15)
    {
        const unsigned char* const end = p + (length / 32) * 32;
        for (; p < end; p += 32)
        {
            c += hashesdetail::Read64(p);
            d += hashesdetail::Read64(p + 8);
            hashesdetail::ShortMix(a, b, c, d);
            a += hashesdetail::Read64(p + 16);
            b += hashesdetail::Read64(p + 24);
        }
        if (remainder >= 16)
        {
            c += hashesdetail::Read64(p);
            d += hashesdetail::Read64(p + 8);
            hashesdetail::ShortMix(a, b, c, d);
            p += 16;
            remainder -= 16;
        }
    }

    // The last 0 to 15 bytes: the first eight into c, the rest into d, the length in d's top byte.
    d += static_cast<uint64_t>(length) << 56;
    if (remainder == 0)
    {
        c += hashesdetail::kSpookyConst;
        d += hashesdetail::kSpookyConst;
    }
    else
    {
        unsigned char tail[16] = {};
        std::memcpy(tail, p, remainder);
        c += hashesdetail::Read64(tail);
        d += hashesdetail::Read64(tail + 8);
    }
    hashesdetail::ShortEnd(a, b, c, d);
    *hash1 = a;
    *hash2 = b;
}

void SpookyHash128(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    if (length < hashesdetail::kSpookyBufSize)
    {
        SpookyHashShort(message, length, hash1, hash2);
        return;
    }
    uint64_t h[hashesdetail::kSpookyVars];
    h[0] = h[3] = h[6] = h[9] = *hash1;
    h[1] = h[4] = h[7] = h[10] = *hash2;
    h[2] = h[5] = h[8] = h[11] = hashesdetail::kSpookyConst;

    const unsigned char* p = static_cast<const unsigned char*>(message);
    const unsigned char* const end = p + (length / hashesdetail::kSpookyBlockSize) * hashesdetail::kSpookyBlockSize;
    uint64_t block[hashesdetail::kSpookyVars];
    for (; p < end; p += hashesdetail::kSpookyBlockSize)
    {
        hashesdetail::LoadWords(p, block, hashesdetail::kSpookyVars);
        hashesdetail::Mix(block, h);
    }

    // The partial last block, zero-padded, ends with its length byte.
    const size_t remainder = length - static_cast<size_t>(end - static_cast<const unsigned char*>(message));
    unsigned char last[hashesdetail::kSpookyBlockSize] = {};
    std::memcpy(last, end, remainder);
    last[hashesdetail::kSpookyBlockSize - 1] = static_cast<unsigned char>(remainder);
    hashesdetail::LoadWords(last, block, hashesdetail::kSpookyVars);
    hashesdetail::End(block, h);
    *hash1 = h[0];
    *hash2 = h[1];
}
