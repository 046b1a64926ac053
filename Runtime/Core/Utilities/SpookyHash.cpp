#include "Runtime/Core/Utilities/SpookyHash.h"

#include <bit>
#include <cstring>

#include "Runtime/Core/Utilities/LittleEndianRead.h"

namespace spookyhashdetail
{
constexpr uint64_t kSpookyConst = 0xDEADBEEFDEADBEEFULL;
constexpr size_t kSpookyVars = 12;
constexpr size_t kSpookyBlockSize = kSpookyVars * 8;
constexpr size_t kSpookyBufSize = 2 * kSpookyBlockSize;

inline void ShortMix(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h2 = std::rotl(h2, 50);
    h2 += h3;
    h0 ^= h2;
    h3 = std::rotl(h3, 52);
    h3 += h0;
    h1 ^= h3;
    h0 = std::rotl(h0, 30);
    h0 += h1;
    h2 ^= h0;
    h1 = std::rotl(h1, 41);
    h1 += h2;
    h3 ^= h1;
    h2 = std::rotl(h2, 54);
    h2 += h3;
    h0 ^= h2;
    h3 = std::rotl(h3, 48);
    h3 += h0;
    h1 ^= h3;
    h0 = std::rotl(h0, 38);
    h0 += h1;
    h2 ^= h0;
    h1 = std::rotl(h1, 37);
    h1 += h2;
    h3 ^= h1;
    h2 = std::rotl(h2, 62);
    h2 += h3;
    h0 ^= h2;
    h3 = std::rotl(h3, 34);
    h3 += h0;
    h1 ^= h3;
    h0 = std::rotl(h0, 5);
    h0 += h1;
    h2 ^= h0;
    h1 = std::rotl(h1, 36);
    h1 += h2;
    h3 ^= h1;
}

inline void ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h3 ^= h2;
    h2 = std::rotl(h2, 15);
    h3 += h2;
    h0 ^= h3;
    h3 = std::rotl(h3, 52);
    h0 += h3;
    h1 ^= h0;
    h0 = std::rotl(h0, 26);
    h1 += h0;
    h2 ^= h1;
    h1 = std::rotl(h1, 51);
    h2 += h1;
    h3 ^= h2;
    h2 = std::rotl(h2, 28);
    h3 += h2;
    h0 ^= h3;
    h3 = std::rotl(h3, 9);
    h0 += h3;
    h1 ^= h0;
    h0 = std::rotl(h0, 47);
    h1 += h0;
    h2 ^= h1;
    h1 = std::rotl(h1, 54);
    h2 += h1;
    h3 ^= h2;
    h2 = std::rotl(h2, 32);
    h3 += h2;
    h0 ^= h3;
    h3 = std::rotl(h3, 25);
    h0 += h3;
    h1 ^= h0;
    h0 = std::rotl(h0, 63);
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
        s[i] = std::rotl(s[i], kRotations[i]);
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
        h[(i + 1) % kSpookyVars] = std::rotl(h[(i + 1) % kSpookyVars], kRotations[i]);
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
        words[i] = ReadLittleEndian64(p + 8 * i);
}
} // namespace spookyhashdetail

void SpookyHashShort(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    const unsigned char* p = static_cast<const unsigned char*>(message);
    size_t remainder = length % 32;
    uint64_t a = *hash1;
    uint64_t b = *hash2;
    uint64_t c = spookyhashdetail::kSpookyConst;
    uint64_t d = spookyhashdetail::kSpookyConst;

    if (length > 15)
    {
        const unsigned char* const end = p + (length / 32) * 32;
        for (; p < end; p += 32)
        {
            c += ReadLittleEndian64(p);
            d += ReadLittleEndian64(p + 8);
            spookyhashdetail::ShortMix(a, b, c, d);
            a += ReadLittleEndian64(p + 16);
            b += ReadLittleEndian64(p + 24);
        }
        if (remainder >= 16)
        {
            c += ReadLittleEndian64(p);
            d += ReadLittleEndian64(p + 8);
            spookyhashdetail::ShortMix(a, b, c, d);
            p += 16;
            remainder -= 16;
        }
    }

    // The last 0 to 15 bytes: the first eight into c, the rest into d, the length in d's top byte.
    d += static_cast<uint64_t>(length) << 56;
    if (remainder == 0)
    {
        c += spookyhashdetail::kSpookyConst;
        d += spookyhashdetail::kSpookyConst;
    }
    else
    {
        unsigned char tail[16] = {};
        std::memcpy(tail, p, remainder);
        c += ReadLittleEndian64(tail);
        d += ReadLittleEndian64(tail + 8);
    }
    spookyhashdetail::ShortEnd(a, b, c, d);
    *hash1 = a;
    *hash2 = b;
}

void SpookyHash128(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    if (length < spookyhashdetail::kSpookyBufSize)
    {
        SpookyHashShort(message, length, hash1, hash2);
        return;
    }
    uint64_t h[spookyhashdetail::kSpookyVars];
    h[0] = h[3] = h[6] = h[9] = *hash1;
    h[1] = h[4] = h[7] = h[10] = *hash2;
    h[2] = h[5] = h[8] = h[11] = spookyhashdetail::kSpookyConst;

    const unsigned char* p = static_cast<const unsigned char*>(message);
    const unsigned char* const end =
        p + (length / spookyhashdetail::kSpookyBlockSize) * spookyhashdetail::kSpookyBlockSize;
    uint64_t block[spookyhashdetail::kSpookyVars];
    for (; p < end; p += spookyhashdetail::kSpookyBlockSize)
    {
        spookyhashdetail::LoadWords(p, block, spookyhashdetail::kSpookyVars);
        spookyhashdetail::Mix(block, h);
    }

    // The partial last block, zero-padded, ends with its length byte.
    const size_t remainder = length - static_cast<size_t>(end - static_cast<const unsigned char*>(message));
    unsigned char last[spookyhashdetail::kSpookyBlockSize] = {};
    std::memcpy(last, end, remainder);
    last[spookyhashdetail::kSpookyBlockSize - 1] = static_cast<unsigned char>(remainder);
    spookyhashdetail::LoadWords(last, block, spookyhashdetail::kSpookyVars);
    spookyhashdetail::End(block, h);
    *hash1 = h[0];
    *hash2 = h[1];
}
