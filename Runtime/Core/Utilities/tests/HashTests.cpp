#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Core/Utilities/Hash.h"

namespace hashtests
{
struct Murmur64Case
{
    const char* text;
    uint64_t seed;
    uint64_t expected;
};

struct Murmur32Case
{
    const char* text;
    uint32_t seed;
    uint32_t expected;
};

// Computed independently from the algorithm's description.
const Murmur64Case kMurmur64Cases[] = {
    {"", 0x0ull, 0x0000000000000000ull},
    {"a", 0x0ull, 0x071717d2d36b6b11ull},
    {"ab", 0x0ull, 0x62be85b2fe53d1f8ull},
    {"abc", 0x0ull, 0x9cc9c33498a95efbull},
    {"abcd", 0x0ull, 0xec1044c45cc5097aull},
    {"abcde", 0x0ull, 0x1182974836d6dbb7ull},
    {"abcdef", 0x0ull, 0xb78e3425fc996779ull},
    {"abcdefg", 0x0ull, 0x241aa52b0a62005dull},
    {"abcdefgh", 0x0ull, 0xafdb0257ff41aa98ull},
    {"abcdefghijkl", 0x0ull, 0xa24066d5378b01bbull},
    {"The quick brown fox jumps over the lazy dog", 0x0ull, 0x5589ca33042a861bull},
    {"", 0x1ull, 0xc6a4a7935bd064dcull},
    {"a", 0x1ull, 0xa52be5b3f6674b2aull},
    {"abc", 0x1ull, 0xb4b72636e1480c51ull},
    {"abcdefg", 0x1ull, 0xfc9415b9d2ef3b6cull},
    {"abcdefgh", 0x1ull, 0xf65afeaec8664640ull},
    {"abcdefghijkl", 0x1ull, 0xadd56f93e8d37ecdull},
    {"The quick brown fox jumps over the lazy dog", 0x1ull, 0xd8d4e6baf2275040ull},
    {"", 0xdeadbeef186726feull, 0xe2ef2636501701d7ull},
    {"a", 0xdeadbeef186726feull, 0xe7ae88c30ef19c84ull},
    {"ab", 0xdeadbeef186726feull, 0xedbf5745f8ec3e72ull},
    {"abc", 0xdeadbeef186726feull, 0x6aa39c2803351390ull},
    {"abcd", 0xdeadbeef186726feull, 0xc760f81aa96b33a6ull},
    {"abcde", 0xdeadbeef186726feull, 0xde385b97b4493274ull},
    {"abcdef", 0xdeadbeef186726feull, 0x0ef823b8b7f77942ull},
    {"abcdefg", 0xdeadbeef186726feull, 0x5e2502b839e939deull},
    {"abcdefgh", 0xdeadbeef186726feull, 0xb4b68593a0fdf3e4ull},
    {"abcdefghijkl", 0xdeadbeef186726feull, 0xcd1b935a5800fee6ull},
    {"The quick brown fox jumps over the lazy dog", 0xdeadbeef186726feull, 0xab9988a88519b1e4ull},
};

const Murmur32Case kMurmur32Cases[] = {
    {"", 0x0u, 0x00000000u},
    {"a", 0x0u, 0x0803888bu},
    {"ab", 0x0u, 0x618515afu},
    {"abc", 0x0u, 0x11589f67u},
    {"abcd", 0x0u, 0x5c193c47u},
    {"abcde", 0x0u, 0x3254454du},
    {"abcdef", 0x0u, 0xe140bde4u},
    {"abcdefg", 0x0u, 0x362d0a55u},
    {"abcdefgh", 0x0u, 0x70a13d30u},
    {"abcdefghijkl", 0x0u, 0xaa8df433u},
    {"The quick brown fox jumps over the lazy dog", 0x0u, 0x53e1b5e5u},
    {"", 0x1u, 0xee23d1b5u},
    {"a", 0x1u, 0xf8d9ec9fu},
    {"abcd", 0x1u, 0x2c18afd3u},
    {"abcdefg", 0x1u, 0x56fd917bu},
    {"abcdefghijkl", 0x1u, 0xa48be952u},
    {"The quick brown fox jumps over the lazy dog", 0x1u, 0x0a5fd409u},
    {"", 0x9747b28cu, 0xe37c4f59u},
    {"a", 0x9747b28cu, 0x541bc5c9u},
    {"ab", 0x9747b28cu, 0x2c0e0366u},
    {"abc", 0x9747b28cu, 0x4e0e2aa7u},
    {"abcd", 0x9747b28cu, 0xbfd2bf11u},
    {"abcde", 0x9747b28cu, 0xac0d40a0u},
    {"abcdef", 0x9747b28cu, 0x6fba076bu},
    {"abcdefg", 0x9747b28cu, 0xc046415au},
    {"abcdefgh", 0x9747b28cu, 0xd5482ae4u},
    {"abcdefghijkl", 0x9747b28cu, 0x4789400fu},
    {"The quick brown fox jumps over the lazy dog", 0x9747b28cu, 0xe5809c92u},
};
} // namespace hashtests

TEST(Hash, MurmurHash64AMatchesKnownAnswers)
{
    for (const hashtests::Murmur64Case& c : hashtests::kMurmur64Cases)
        EXPECT_EQ(MurmurHash64A(c.text, std::strlen(c.text), c.seed), c.expected)
            << '"' << c.text << "\" seed " << c.seed;
}

TEST(Hash, MurmurHash2AMatchesKnownAnswers)
{
    for (const hashtests::Murmur32Case& c : hashtests::kMurmur32Cases)
        EXPECT_EQ(MurmurHash2A(c.text, std::strlen(c.text), c.seed), c.expected)
            << '"' << c.text << "\" seed " << c.seed;
}

TEST(Hash, MurmurHashesReadUnalignedInput)
{
    const char text[] = "xabcdefghijkl";
    EXPECT_EQ(MurmurHash64A(text + 1, 12, 0), 0xa24066d5378b01bbull);
    EXPECT_EQ(MurmurHash2A(text + 1, 12, 0), 0xaa8df433u);
}

TEST(Hash, Sha1HexDigestMatchesStandardVectors)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
    {
        const EngineString digest = Sha1HexDigest(c.message.data(), c.message.size());
        EXPECT_STREQ(digest.c_str(), c.digest) << "message of " << c.message.size() << " bytes";
    }
}

TEST(Hash, Md5HexDigestMatchesStandardVectors)
{
    struct Case
    {
        const char* message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Md5HexDigest(c.message, std::strlen(c.message)).c_str(), c.digest) << c.message;
}
