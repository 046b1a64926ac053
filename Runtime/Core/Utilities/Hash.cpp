#include "Runtime/Core/Utilities/Hash.h"

#include <openssl/evp.h>

#include "Runtime/Core/Logging/LogAssert.h"

namespace hashdetail
{
// Byte by byte so the result is the same on any host; compilers fold it into one load.
template <class T> T LoadLittleEndian(const unsigned char* p)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); i++)
        value |= static_cast<T>(p[i]) << (8 * i);
    return value;
}

constexpr uint32_t kMurmur2Multiplier = 0x5bd1e995u;

uint32_t Murmur2Mix(uint32_t h, uint32_t k)
{
    k *= kMurmur2Multiplier;
    k ^= k >> 24;
    k *= kMurmur2Multiplier;
    return (h * kMurmur2Multiplier) ^ k;
}
} // namespace hashdetail

uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed)
{
    constexpr uint64_t m = 0xc6a4a7935bd1e995ull;
    constexpr int r = 47;

    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = seed ^ (static_cast<uint64_t>(length) * m);

    const size_t wordCount = length / 8;
    for (size_t i = 0; i < wordCount; i++)
    {
        uint64_t k = hashdetail::LoadLittleEndian<uint64_t>(bytes + i * 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    const unsigned char* tail = bytes + wordCount * 8;
    const size_t tailLength = length & 7;
    if (tailLength != 0)
    {
        for (size_t i = tailLength; i-- > 0;)
            h ^= static_cast<uint64_t>(tail[i]) << (8 * i);
        h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t h = seed;

    const size_t wordCount = length / 4;
    for (size_t i = 0; i < wordCount; i++)
        h = hashdetail::Murmur2Mix(h, hashdetail::LoadLittleEndian<uint32_t>(bytes + i * 4));

    // The incremental form always mixes the tail word, even an empty one, and then the length.
    uint32_t tail = 0;
    const unsigned char* rest = bytes + wordCount * 4;
    for (size_t i = 0; i < (length & 3); i++)
        tail |= static_cast<uint32_t>(rest[i]) << (8 * i);
    h = hashdetail::Murmur2Mix(h, tail);
    h = hashdetail::Murmur2Mix(h, static_cast<uint32_t>(length));

    h ^= h >> 13;
    h *= hashdetail::kMurmur2Multiplier;
    h ^= h >> 15;
    return h;
}

namespace hashdetail
{
EngineString HexDigest(const EVP_MD* algorithm, const char* name, const void* data, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = context != nullptr && EVP_DigestInit_ex(context, algorithm, nullptr) == 1 &&
                    EVP_DigestUpdate(context, data, length) == 1 &&
                    EVP_DigestFinal_ex(context, digest, &digestLength) == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
    {
        ErrorString((EngineString(name) + " digest could not be computed").c_str());
        return EngineString();
    }

    static const char kHexDigits[] = "0123456789abcdef";
    EngineString text;
    text.reserve(digestLength * 2);
    for (unsigned int i = 0; i < digestLength; i++)
    {
        text.push_back(kHexDigits[digest[i] >> 4]);
        text.push_back(kHexDigits[digest[i] & 0xF]);
    }
    return text;
}
} // namespace hashdetail

EngineString Sha1HexDigest(const void* data, size_t length)
{
    return hashdetail::HexDigest(EVP_sha1(), "SHA-1", data, length);
}

EngineString Md5HexDigest(const void* data, size_t length)
{
    return hashdetail::HexDigest(EVP_md5(), "MD5", data, length);
}
