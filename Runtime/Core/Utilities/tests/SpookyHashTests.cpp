#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Core/Utilities/SpookyHash.h"

namespace
{
std::vector<unsigned char> TestMessage(size_t length)
{
    // The byte pattern of the SpookyHash reference results: byte i is i + 128.
    std::vector<unsigned char> message(length + 1);
    for (size_t i = 0; i < message.size(); i++)
        message[i] = static_cast<unsigned char>(i + 128);
    return message;
}

TEST(SpookyHash128Test, ShortMessagesGiveThePublishedResults)
{
    // The reference's 32-bit results (low word of the first half, both seeds 0) for lengths 0 to 15.
    const uint32_t expected[] = {0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf, 0x8223b279, 0x5bcb315e,
                                 0x53fe88a1, 0xf9f1a233, 0xee193982, 0x54f86f29, 0xc8772d36, 0x9ed60886,
                                 0x5f23d1da, 0x1ed9f474, 0xf2ef0c89, 0x83ec01f9};
    const std::vector<unsigned char> message = TestMessage(16);
    for (size_t length = 0; length < std::size(expected); length++)
    {
        uint64_t hash1 = 0;
        uint64_t hash2 = 0;
        SpookyHash128(message.data(), length, &hash1, &hash2);
        EXPECT_EQ(static_cast<uint32_t>(hash1), expected[length]) << "length " << length;
    }
}

TEST(SpookyHash128Test, TakesTheShortPathBelow192BytesAndTheBlockPathFrom192)
{
    const std::vector<unsigned char> message = TestMessage(400);
    for (size_t length : {size_t(0), size_t(100), size_t(191)})
    {
        uint64_t a1 = 3, a2 = 5, b1 = 3, b2 = 5;
        SpookyHash128(message.data(), length, &a1, &a2);
        SpookyHashShort(message.data(), length, &b1, &b2);
        EXPECT_EQ(a1, b1);
        EXPECT_EQ(a2, b2);
    }
    uint64_t a1 = 3, a2 = 5, b1 = 3, b2 = 5;
    SpookyHash128(message.data(), 192, &a1, &a2);
    SpookyHashShort(message.data(), 192, &b1, &b2);
    EXPECT_NE(a1, b1);
}

TEST(SpookyHash128Test, EveryByteOfTheLastPartialBlockAndTheLengthCount)
{
    // 192 + 95 bytes: two whole blocks and a 95-byte tail that fills the padded block up to its length byte.
    std::vector<unsigned char> message = TestMessage(300);
    const size_t length = 287;
    uint64_t base1 = 0, base2 = 0;
    SpookyHash128(message.data(), length, &base1, &base2);
    for (size_t i : {size_t(0), size_t(95), size_t(191), size_t(192), size_t(286)})
    {
        std::vector<unsigned char> changed = message;
        changed[i] ^= 1;
        uint64_t h1 = 0, h2 = 0;
        SpookyHash128(changed.data(), length, &h1, &h2);
        EXPECT_TRUE(h1 != base1 || h2 != base2) << "byte " << i;
    }
    // A trailing zero byte must not hash like the shorter message: the tail's length byte differs.
    std::vector<unsigned char> zeroTail(message.begin(), message.begin() + length);
    zeroTail.push_back(0);
    uint64_t h1 = 0, h2 = 0;
    SpookyHash128(zeroTail.data(), length + 1, &h1, &h2);
    EXPECT_TRUE(h1 != base1 || h2 != base2);
}

TEST(SpookyHash128Test, ResultsDoNotDependOnAlignmentAndChainFromTheSeeds)
{
    const std::vector<unsigned char> message = TestMessage(500);
    std::vector<unsigned char> shifted(message.size() + 1);
    std::memcpy(shifted.data() + 1, message.data(), message.size());
    for (size_t length : {size_t(37), size_t(191), size_t(192), size_t(480)})
    {
        uint64_t a1 = 7, a2 = 9, b1 = 7, b2 = 9;
        SpookyHash128(message.data(), length, &a1, &a2);
        SpookyHash128(shifted.data() + 1, length, &b1, &b2);
        EXPECT_EQ(a1, b1);
        EXPECT_EQ(a2, b2);
    }
    // The pair each call leaves is the next call's seed, so a chain differs from a restart.
    uint64_t c1 = 0, c2 = 0;
    SpookyHash128(message.data(), 10, &c1, &c2);
    uint64_t chained1 = c1, chained2 = c2;
    SpookyHash128(message.data() + 10, 10, &chained1, &chained2);
    uint64_t fresh1 = 0, fresh2 = 0;
    SpookyHash128(message.data() + 10, 10, &fresh1, &fresh2);
    EXPECT_NE(chained1, fresh1);
}
} // namespace
