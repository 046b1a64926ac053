#include <gtest/gtest.h>
#include <lzma/LzmaEnc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Runtime/Archive/LzmaDecompressor.h"
#include "Runtime/Archive/tests/CompressionFixtures.h"
#include "Runtime/Archive/tests/CompressionTestObjects.h"
#include "Runtime/Testing/LogCapture.h"

namespace lzmadecompressortests
{
using namespace compressiontestobjects;
using namespace CompressionFixtures;
using Buffer = std::vector<unsigned char>;

struct Fixture
{
    const char* name;
    Buffer block;
};

std::vector<Fixture> ReferenceBlocks()
{
    return {
        {"lc3 lp0 pb2", Bytes(kPlainTextLzma)},
        {"lc0 lp2 pb0", Bytes(kPlainTextLzmaLp2)},
        {"header dictionary 1", Bytes(kPlainTextLzmaDict1)},
    };
}

// Feeds the block in pieces of inPiece bytes (the first piece at least the header) and takes output
// in pieces of outPiece bytes; nullopt when a call fails.
std::optional<Buffer> DecodeStreamed(const IDecompressor& decompressor, void* state, const Buffer& block,
                                     size_t inPiece, size_t outPiece, size_t outputSize)
{
    Buffer output;
    size_t offset = 0;
    for (int calls = 0; output.size() < outputSize && calls < 100000; calls++)
    {
        const size_t available = block.size() - offset;
        const size_t piece = std::min(available, offset == 0 ? std::max<size_t>(inPiece, 5) : inPiece);
        Buffer chunk(std::min(outPiece, outputSize - output.size()));
        uint64_t sourceSize = piece;
        uint64_t chunkSize = chunk.size();
        const bool final = output.size() + chunk.size() == outputSize;
        if (!decompressor.DecompressStream(state, block.data() + offset, sourceSize, chunk.data(), chunkSize, final))
            return std::nullopt;
        EXPECT_LE(sourceSize, piece);
        EXPECT_LE(chunkSize, chunk.size());
        offset += sourceSize;
        output.insert(output.end(), chunk.begin(), chunk.begin() + chunkSize);
        if (sourceSize == 0 && chunkSize == 0 && offset == block.size())
            break;
    }
    return output;
}

TEST(LzmaDecompressor, Decompress_DecodesReferenceBlocks)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    ASSERT_EQ(decompressor->GetCompressionType(), 1);
    for (const Fixture& fixture : ReferenceBlocks())
    {
        SCOPED_TRACE(fixture.name);
        Buffer output(sizeof(kPlainText));
        uint64_t sourceSize = fixture.block.size();
        uint64_t outputSize = output.size();
        ASSERT_TRUE(decompressor->Decompress(fixture.block.data(), sourceSize, output.data(), outputSize));
        EXPECT_EQ(output, Bytes(kPlainText));
        EXPECT_EQ(outputSize, sizeof(kPlainText));
        EXPECT_GT(sourceSize, 10u);
        EXPECT_LE(sourceSize, fixture.block.size());
    }
}

void* EncoderAllocate(void*, size_t size)
{
    return std::malloc(size);
}

void EncoderFree(void*, void* pointer)
{
    std::free(pointer);
}

// A block in the engine's layout from the SDK's encoder, which takes every lc, lp and pb the
// properties byte can hold; with an end marker.
Buffer EncodeBlock(const Buffer& plain, int lc, int lp, int pb)
{
    ISzAlloc allocator = {EncoderAllocate, EncoderFree};
    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    properties.level = 5;
    properties.dictSize = 1 << 16;
    properties.lc = lc;
    properties.lp = lp;
    properties.pb = pb;
    properties.numThreads = 1;
    Buffer block(LZMA_PROPS_SIZE + plain.size() + plain.size() / 2 + 1024);
    SizeT propertiesSize = LZMA_PROPS_SIZE;
    SizeT packedSize = block.size() - LZMA_PROPS_SIZE;
    const SRes result = LzmaEncode(block.data() + LZMA_PROPS_SIZE, &packedSize, plain.data(), plain.size(), &properties,
                                   block.data(), &propertiesSize, 1, nullptr, &allocator, &allocator);
    EXPECT_EQ(result, SZ_OK);
    EXPECT_EQ(propertiesSize, size_t(LZMA_PROPS_SIZE));
    block.resize(result == SZ_OK ? LZMA_PROPS_SIZE + packedSize : 0);
    return block;
}

// Text runs between binary runs whose bytes depend on their position, so that literal contexts of
// previous bytes and of position both matter.
Buffer MixedPlain()
{
    Buffer plain;
    for (int round = 0; round < 24; round++)
    {
        plain.insert(plain.end(), kPlainText, kPlainText + sizeof(kPlainText));
        for (int i = 0; i < 700; i++)
            plain.push_back(static_cast<unsigned char>((i % 16) * 16 + (i * 7 + round) % 13));
    }
    return plain;
}

TEST(LzmaDecompressor, DecodesEveryLiteralAndPositionContextTheHeaderCanName)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    const Buffer plain = MixedPlain();
    const struct
    {
        int lc, lp, pb;
        unsigned char propertiesByte;
    } cases[] = {
        {0, 0, 0, 0}, {3, 0, 2, 93}, {8, 4, 4, 224}, {4, 1, 0, 13}, {8, 0, 2, 98}, {0, 4, 0, 36}, {3, 2, 1, 66},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lc " << c.lc << " lp " << c.lp << " pb " << c.pb);
        const Buffer block = EncodeBlock(plain, c.lc, c.lp, c.pb);
        ASSERT_FALSE(block.empty());
        ASSERT_EQ(block[0], c.propertiesByte);

        Buffer whole(plain.size() + 64);
        uint64_t sourceSize = block.size();
        uint64_t wholeSize = whole.size();
        ASSERT_TRUE(decompressor->Decompress(block.data(), sourceSize, whole.data(), wholeSize));
        EXPECT_EQ(sourceSize, block.size());
        ASSERT_EQ(wholeSize, plain.size());
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), whole.begin()));

        void* state = nullptr;
        ASSERT_TRUE(decompressor->BeginStream(state));
        const std::optional<Buffer> streamed = DecodeStreamed(*decompressor, state, block, 61, 977, plain.size());
        decompressor->EndStream(state);
        ASSERT_TRUE(streamed.has_value());
        EXPECT_EQ(*streamed, plain);
    }
}

TEST(LzmaDecompressor, Decompress_StopsAtTheEndMarkerOrWhenTheDestinationIsFull)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    Buffer roomy(sizeof(kPlainText) + 100, 0xAA);
    uint64_t sourceSize = sizeof(kPlainTextLzma);
    uint64_t outputSize = roomy.size();
    ASSERT_TRUE(decompressor->Decompress(kPlainTextLzma, sourceSize, roomy.data(), outputSize));
    EXPECT_EQ(outputSize, sizeof(kPlainText));
    EXPECT_EQ(sourceSize, sizeof(kPlainTextLzma));
    EXPECT_TRUE(std::equal(kPlainText, kPlainText + sizeof(kPlainText), roomy.begin()));

    // A destination smaller than the data is a block boundary, not an error: it gets the prefix.
    Buffer small(100);
    sourceSize = sizeof(kPlainTextLzma);
    outputSize = small.size();
    ASSERT_TRUE(decompressor->Decompress(kPlainTextLzma, sourceSize, small.data(), outputSize));
    EXPECT_EQ(outputSize, small.size());
    EXPECT_LT(sourceSize, sizeof(kPlainTextLzma));
    EXPECT_TRUE(std::equal(small.begin(), small.end(), kPlainText));
}

TEST(LzmaDecompressor, Decompress_CapsAnOverLargeHeaderDictionaryByTheDestination)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    LogCapture log;
    Buffer output(sizeof(kPlainText));
    uint64_t sourceSize = sizeof(kPlainTextLzmaHugeDict);
    uint64_t outputSize = output.size();
    ASSERT_TRUE(decompressor->Decompress(kPlainTextLzmaHugeDict, sourceSize, output.data(), outputSize));
    EXPECT_EQ(output, Bytes(kPlainText));
    EXPECT_TRUE(log.Entries().empty());
}

Buffer WithByte(const Buffer& block, size_t index, unsigned char value)
{
    Buffer copy = block;
    copy[index] = value;
    return copy;
}

std::vector<Fixture> BadBlocks()
{
    const Buffer good = Bytes(kPlainTextLzma);
    return {
        {"shorter than header and range coder start", Buffer(good.begin(), good.begin() + 9)},
        {"properties byte 225", WithByte(good, 0, 225)},
        {"properties byte 255", WithByte(good, 0, 255)},
        // The range coder's first byte is always zero.
        {"corrupt range coder start", WithByte(good, 5, 0xFF)},
        {"truncated", Buffer(good.begin(), good.begin() + good.size() / 2)},
    };
}

TEST(LzmaDecompressor, Decompress_FailsOnBadBlocksWithoutTouchingTheSizes)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    for (const Fixture& fixture : BadBlocks())
    {
        SCOPED_TRACE(fixture.name);
        LogCapture log;
        Buffer output(sizeof(kPlainText));
        uint64_t sourceSize = fixture.block.size();
        uint64_t outputSize = output.size();
        EXPECT_FALSE(decompressor->Decompress(fixture.block.data(), sourceSize, output.data(), outputSize));
        EXPECT_EQ(sourceSize, fixture.block.size());
        EXPECT_EQ(outputSize, output.size());
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(LzmaDecompressor, DecompressStream_DecodesReferenceBlocksInPiecesOfAnySize)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    const struct
    {
        size_t inPiece;
        size_t outPiece;
    } pieces[] = {{1, 1}, {1, 4096}, {7, 13}, {64, 1000}, {100000, 100000}};
    for (const Fixture& fixture : ReferenceBlocks())
    {
        for (const auto& piece : pieces)
        {
            SCOPED_TRACE(testing::Message() << fixture.name << " in " << piece.inPiece << " out " << piece.outPiece);
            void* state = nullptr;
            ASSERT_TRUE(decompressor->BeginStream(state));
            const std::optional<Buffer> output =
                DecodeStreamed(*decompressor, state, fixture.block, piece.inPiece, piece.outPiece, sizeof(kPlainText));
            decompressor->EndStream(state);
            ASSERT_TRUE(output.has_value());
            EXPECT_EQ(*output, Bytes(kPlainText));
        }
    }
}

TEST(LzmaDecompressor, DecompressStream_StopsAtTheEndMarkerAndWhenInputRunsOut)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    void* state = nullptr;
    ASSERT_TRUE(decompressor->BeginStream(state));
    Buffer output(sizeof(kPlainText) + 100);
    uint64_t sourceSize = sizeof(kPlainTextLzma);
    uint64_t outputSize = output.size();
    ASSERT_TRUE(decompressor->DecompressStream(state, kPlainTextLzma, sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(sourceSize, sizeof(kPlainTextLzma));
    EXPECT_EQ(outputSize, sizeof(kPlainText));
    // After the end marker further pieces produce nothing and do not fail.
    uint64_t emptySource = 0;
    outputSize = output.size();
    EXPECT_TRUE(decompressor->DecompressStream(state, nullptr, emptySource, output.data(), outputSize, true));
    EXPECT_EQ(outputSize, 0u);

    // Half the data yields only part of the output: the caller sees the shortfall in the count.
    ASSERT_TRUE(decompressor->BeginStream(state));
    const uint64_t half = sizeof(kPlainTextLzma) / 2;
    sourceSize = half;
    outputSize = sizeof(kPlainText);
    ASSERT_TRUE(decompressor->DecompressStream(state, kPlainTextLzma, sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(sourceSize, half);
    EXPECT_GT(outputSize, 0u);
    EXPECT_LT(outputSize, sizeof(kPlainText));
    decompressor->EndStream(state);
}

TEST(LzmaDecompressor, DecompressStream_NeedsTheWholeHeaderInTheFirstPiece)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    void* state = nullptr;
    ASSERT_TRUE(decompressor->BeginStream(state));
    Buffer output(sizeof(kPlainText));
    uint64_t sourceSize = 3;
    uint64_t outputSize = output.size();
    EXPECT_FALSE(decompressor->DecompressStream(state, kPlainTextLzma, sourceSize, output.data(), outputSize, false));
    EXPECT_EQ(sourceSize, 3u);
    EXPECT_EQ(outputSize, output.size());

    sourceSize = sizeof(kPlainTextLzma);
    ASSERT_TRUE(decompressor->DecompressStream(state, kPlainTextLzma, sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(output, Bytes(kPlainText));
    decompressor->EndStream(state);

    uint64_t size = 0;
    EXPECT_FALSE(decompressor->DecompressStream(nullptr, kPlainTextLzma, size, output.data(), size, false));
    decompressor->EndStream(nullptr);
}

TEST(LzmaDecompressor, DecompressStream_FailsOnBadBlocks)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    for (const Fixture& fixture : BadBlocks())
    {
        // A stream has no length to fall short of: truncation shows only in the count.
        if (fixture.block.size() < sizeof(kPlainTextLzma))
            continue;
        SCOPED_TRACE(fixture.name);
        void* state = nullptr;
        ASSERT_TRUE(decompressor->BeginStream(state));
        EXPECT_FALSE(DecodeStreamed(*decompressor, state, fixture.block, 16, 64, sizeof(kPlainText)).has_value());
        decompressor->EndStream(state);
    }
}

TEST(LzmaDecompressor, DecompressStream_RefusesAnOverLargeDictionaryBeforeAllocating)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    LogCapture log;
    void* state = nullptr;
    ASSERT_TRUE(decompressor->BeginStream(state));
    Buffer output(sizeof(kPlainText));
    uint64_t sourceSize = sizeof(kPlainTextLzmaHugeDict);
    uint64_t outputSize = output.size();
    EXPECT_FALSE(
        decompressor->DecompressStream(state, kPlainTextLzmaHugeDict, sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(sourceSize, sizeof(kPlainTextLzmaHugeDict));
    EXPECT_EQ(log.Count("LZMA stream dictionary size 4294967295 is larger than the supported 67108864 bytes."), 1);

    // The largest accepted dictionary still decodes.
    Buffer atLimit = Bytes(kPlainTextLzma);
    const uint32_t limit = LzmaDecompressor::kMaxStreamDictionarySize;
    for (int i = 0; i < 4; i++)
        atLimit[1 + i] = static_cast<unsigned char>(limit >> (8 * i));
    const std::optional<Buffer> decoded = DecodeStreamed(*decompressor, state, atLimit, 256, 256, sizeof(kPlainText));
    decompressor->EndStream(state);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes(kPlainText));
}

TEST(LzmaDecompressor, BeginStream_ResetsAStateForAnotherStream)
{
    DecompressorPtr decompressor = MakeDecompressor(1);
    void* reused = nullptr;
    ASSERT_TRUE(decompressor->BeginStream(reused));
    // Leave the first stream half decoded: the reset must drop its model and dictionary.
    Buffer partial(50);
    uint64_t sourceSize = sizeof(kPlainTextLzmaLp2);
    uint64_t outputSize = partial.size();
    ASSERT_TRUE(
        decompressor->DecompressStream(reused, kPlainTextLzmaLp2, sourceSize, partial.data(), outputSize, false));

    for (const Fixture& fixture : ReferenceBlocks())
    {
        SCOPED_TRACE(fixture.name);
        void* original = reused;
        ASSERT_TRUE(decompressor->BeginStream(reused));
        EXPECT_EQ(reused, original);
        void* fresh = nullptr;
        ASSERT_TRUE(decompressor->BeginStream(fresh));
        const std::optional<Buffer> fromReused =
            DecodeStreamed(*decompressor, reused, fixture.block, 33, 333, sizeof(kPlainText));
        const std::optional<Buffer> fromFresh =
            DecodeStreamed(*decompressor, fresh, fixture.block, 33, 333, sizeof(kPlainText));
        decompressor->EndStream(fresh);
        ASSERT_TRUE(fromReused.has_value());
        ASSERT_TRUE(fromFresh.has_value());
        EXPECT_EQ(*fromReused, *fromFresh);
        EXPECT_EQ(*fromReused, Bytes(kPlainText));
    }
    decompressor->EndStream(reused);
}
} // namespace lzmadecompressortests
