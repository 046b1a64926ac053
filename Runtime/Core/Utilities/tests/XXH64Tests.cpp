#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The xxHash project's own header, compiled in as the reference; nothing needs to be linked.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include "Runtime/Core/Utilities/XXH64.h"

namespace
{
std::vector<unsigned char> TestMessage(size_t length)
{
    std::vector<unsigned char> message(length + 1);
    for (size_t i = 0; i < message.size(); i++)
        message[i] = static_cast<unsigned char>(i + 128);
    return message;
}

TEST(ComputeXXH64Test, MatchesTheReferenceOnEveryPathAlignedOrNot)
{
    EXPECT_EQ(ComputeXXH64("", 0, 0), 0xEF46DB3751D8E999ULL);
    const std::vector<unsigned char> message = TestMessage(1100);
    // Lengths around the 4-byte, 8-byte and 32-byte stripes; offset 1 reads every word unaligned.
    const size_t lengths[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 31, 32, 33, 63, 64, 65, 100, 1024, 1099};
    const uint64_t seeds[] = {0, 1, 0x9747B287, 0xFFFFFFFFFFFFFFFFULL};
    for (size_t length : lengths)
    {
        for (uint64_t seed : seeds)
        {
            EXPECT_EQ(ComputeXXH64(message.data(), length, seed), XXH64(message.data(), length, seed))
                << "length " << length << " seed " << seed;
            EXPECT_EQ(ComputeXXH64(message.data() + 1, length, seed), XXH64(message.data() + 1, length, seed))
                << "unaligned, length " << length << " seed " << seed;
        }
    }
}
} // namespace
