#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Archive/tests/CompressionFixtures.h"
#include "Runtime/Archive/tests/CompressionTestObjects.h"

namespace lz4compressiontests
{
using namespace compressiontestobjects;
using namespace CompressionFixtures;

std::vector<unsigned char> RandomBytes(size_t size)
{
    std::mt19937 random(1234);
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

TEST(Lz4Compressor, GetMaxCompressedSize_FollowsTheBoundAndIsZeroAboveTheLimit)
{
    const struct
    {
        uint32_t source;
        uint32_t expected;
    } cases[] = {
        {0, 16},          {1, 17},          {255, 272}, {0x7E000000u, 0x7E000000u + 0x7E000000u / 255 + 16},
        {0x7E000001u, 0}, {0xFFFFFFFFu, 0},
    };
    CompressorPtr compressor = MakeCompressor(2);
    for (const auto& c : cases)
        EXPECT_EQ(compressor->GetMaxCompressedSize(c.source), c.expected) << c.source;
}

TEST(Lz4Compressor, Compress_ProducesTheReferenceBlockAndDecodesBackForBothTypeNumbers)
{
    CompressorPtr compressor = MakeCompressor(2);
    std::vector<unsigned char> compressed(compressor->GetMaxCompressedSize(sizeof(kPlainText)));
    uint64_t compressedSize = compressed.size();
    ASSERT_TRUE(compressor->Compress(kPlainText, sizeof(kPlainText), compressed.data(), compressedSize, 9));
    compressed.resize(compressedSize);
    // Same codec, same default acceleration: the block must match liblz4's own bytes.
    EXPECT_EQ(compressed, Bytes(kPlainTextLz4));

    for (int type : {2, 3})
    {
        SCOPED_TRACE(type);
        DecompressorPtr decompressor = MakeDecompressor(type);
        std::vector<unsigned char> output(sizeof(kPlainText));
        uint64_t sourceSize = sizeof(kPlainTextLz4);
        uint64_t outputSize = output.size();
        ASSERT_TRUE(decompressor->Decompress(kPlainTextLz4, sourceSize, output.data(), outputSize));
        EXPECT_EQ(sourceSize, sizeof(kPlainTextLz4));
        EXPECT_EQ(outputSize, sizeof(kPlainText));
        EXPECT_EQ(output, Bytes(kPlainText));
    }
}

TEST(Lz4Compressor, Compress_FailsWhenTheOutputDoesNotFitOrSizesAreTooLarge)
{
    CompressorPtr compressor = MakeCompressor(2);
    const std::vector<unsigned char> noise = RandomBytes(2048);
    std::vector<unsigned char> output(noise.size());
    uint64_t outputSize = output.size();
    EXPECT_FALSE(compressor->Compress(noise.data(), noise.size(), output.data(), outputSize, 0));
    EXPECT_EQ(outputSize, 0u);

    // Refused before the library sees a size that does not fit its int parameters.
    outputSize = 0x7FFFFFFFu;
    EXPECT_FALSE(compressor->Compress(noise.data(), noise.size(), output.data(), outputSize, 0));
    EXPECT_EQ(outputSize, 0x7FFFFFFFu);
    outputSize = output.size();
    EXPECT_FALSE(compressor->Compress(noise.data(), 0x7FFFFFFFu, output.data(), outputSize, 0));
    EXPECT_EQ(outputSize, output.size());
}

TEST(Lz4Decompressor, Decompress_RejectsBadInputAndLeavesNoNegativeSize)
{
    std::vector<unsigned char> garbage(64, 0xF0);
    std::vector<unsigned char> outOfRange = Bytes(kPlainTextLz4);
    // A match offset that points before the start of the output.
    outOfRange[outOfRange.size() / 2] ^= 0xFF;
    outOfRange[outOfRange.size() / 2 + 1] ^= 0xFF;
    const struct
    {
        const char* name;
        const unsigned char* source;
        uint64_t sourceSize;
        uint64_t destinationSize;
    } cases[] = {
        {"truncated", kPlainTextLz4, sizeof(kPlainTextLz4) / 2, sizeof(kPlainText)},
        {"output one byte too small", kPlainTextLz4, sizeof(kPlainTextLz4), sizeof(kPlainText) - 1},
        {"garbage", garbage.data(), garbage.size(), sizeof(kPlainText)},
        {"corrupt", outOfRange.data(), outOfRange.size(), sizeof(kPlainText)},
        {"empty", kPlainTextLz4, 0, sizeof(kPlainText)},
    };
    DecompressorPtr decompressor = MakeDecompressor(2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> output(sizeof(kPlainText));
        uint64_t sourceSize = c.sourceSize;
        uint64_t outputSize = c.destinationSize;
        EXPECT_FALSE(decompressor->Decompress(c.source, sourceSize, output.data(), outputSize));
        EXPECT_EQ(outputSize, 0u);
        EXPECT_EQ(sourceSize, c.sourceSize);
    }

    std::vector<unsigned char> output(16);
    uint64_t sourceSize = 0x7FFFFFFFu;
    uint64_t outputSize = output.size();
    EXPECT_FALSE(decompressor->Decompress(kPlainTextLz4, sourceSize, output.data(), outputSize));
    EXPECT_EQ(outputSize, output.size());
}

TEST(Lz4Compression, StreamFormsAreRefused)
{
    CompressorPtr compressor = MakeCompressor(2);
    DecompressorPtr decompressor = MakeDecompressor(3);
    void* state = nullptr;
    EXPECT_FALSE(compressor->BeginStream(state, 0));
    EXPECT_FALSE(decompressor->BeginStream(state));
    EXPECT_EQ(state, nullptr);
    unsigned char buffer[16] = {};
    uint64_t sourceSize = sizeof(buffer);
    uint64_t outputSize = sizeof(buffer);
    EXPECT_FALSE(compressor->CompressStream(state, buffer, sourceSize, buffer, outputSize, true));
    EXPECT_FALSE(decompressor->DecompressStream(state, buffer, sourceSize, buffer, outputSize, true));
}
} // namespace lz4compressiontests
