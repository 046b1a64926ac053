#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Platform/ASTC/ASTCKit.h"
#include "Platform/ASTC/ASTCTables.h"

// Blocks are built by hand from their bit fields; expected texels follow from the decoding rules.
namespace
{
using Block = std::array<uint8_t, 16>;
using Texel = std::array<uint8_t, 4>;

class ASTCKit : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        astc::BuildQuantizationTables();
        astc::BuildBlockModeTable();
    }
};

void SetBits(Block& block, int start, int count, uint32_t value)
{
    for (int i = 0; i < count; ++i)
        if ((value >> i) & 1)
            block[(start + i) / 8] |= uint8_t(1 << ((start + i) % 8));
}

// A constant-colour block covering everything, in 16-bit unorm channels.
Block ConstantBlock(uint16_t r, uint16_t g, uint16_t b, uint16_t a)
{
    Block block{};
    SetBits(block, 0, 9, 0x1FC);
    SetBits(block, 10, 2, 3);
    for (int bit = 12; bit < 64; bit += 16)
        SetBits(block, bit, std::min(16, 64 - bit), 0xFFFF);
    SetBits(block, 64, 16, r);
    SetBits(block, 80, 16, g);
    SetBits(block, 96, 16, b);
    SetBits(block, 112, 16, a);
    return block;
}

Texel TexelAt(const astc::ImageBlock& block, int s, int t)
{
    const uint8_t* p = block.texels[t * block.width + s];
    return {p[0], p[1], p[2], p[3]};
}

astc::ImageBlock Decode(const Block& block, astc::BlockSize size = {4, 4, 1})
{
    astc::SymbolicBlock symbolic;
    astc::PhysicalToSymbolic(size, block.data(), symbolic);
    astc::ImageBlock texels;
    astc::DecompressSymbolicBlock(astc::DecodeMode::kLDR, size, 0, 0, 0, symbolic, texels);
    return texels;
}

std::vector<const char*> s_ErrorFiles;
void RecordError(const char* file, int)
{
    s_ErrorFiles.push_back(file);
}
} // namespace

TEST_F(ASTCKit, UnquantizationTablesSpreadEachRangeOverItsInterval)
{
    using astc::detail::UnquantizedColour;
    using astc::detail::UnquantizedWeight;
    // Levels: 4 is six values, 7 twelve, 9 twenty; weights unquantize to 0..64, colours to 0..255.
    const std::vector<int> sixWeights = {0, 64, 12, 52, 25, 39};
    const std::vector<int> twelveWeights = {0, 64, 17, 47, 5, 59, 23, 41, 11, 53, 28, 36};
    const std::vector<int> sixColours = {0, 255, 51, 204, 102, 153};
    for (int v = 0; v < 6; ++v)
    {
        EXPECT_EQ(UnquantizedWeight(4, v), sixWeights[v]) << v;
        EXPECT_EQ(UnquantizedColour(4, v), sixColours[v]) << v;
    }
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ(UnquantizedWeight(7, v), twelveWeights[v]) << v;
    const std::vector<int> eightWeights = {0, 9, 18, 27, 37, 46, 55, 64};
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(UnquantizedWeight(5, v), eightWeights[v]) << v;
    // From six levels up (the endpoint levels) 0 is the bottom and the top is all ones in bits alone,
    // or, with a trit or quint, 0 with its lowest bit set.
    for (int level = 4; level < astc::detail::kQuantLevels; ++level)
    {
        const astc::detail::QuantMethod& m = astc::detail::kQuantMethods[level];
        EXPECT_EQ(UnquantizedColour(level, 0), 0) << level;
        EXPECT_EQ(UnquantizedColour(level, m.trits || m.quints ? 1 : m.range - 1), 255) << level;
    }
}

TEST_F(ASTCKit, IntegerSequencesInterleaveTheirTritAndQuintBitsWithTheLowBits)
{
    const struct
    {
        const char* name;
        int quant, count;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> values;
    } cases[] = {
        // Trit byte 0b00011011 is the trits 2, 1, 2, 0, 0; low bits 1, 0, 1, 0, 1.
        {"trits", 4, 5, {0xE7, 0x08}, {5, 2, 5, 0, 1}},
        // Quint bits 0b0011110 are the quints 4, 4, 3; low bits 0, 1, 1.
        {"quints, two fours", 6, 3, {0xFC, 0x00}, {8, 9, 7}},
        // Quint bits 0b1000101 are 0, 4, 2; low bits all 0.
        {"quints", 6, 3, {0x0A, 0x02}, {0, 8, 4}},
        // Plain 3-bit values, lowest first.
        {"bits", 5, 3, {0b10'001'110, 0b0}, {6, 1, 2}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> block(16, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), block.begin());
        std::vector<uint8_t> values(size_t(c.count), 0xEE);
        astc::detail::DecodeIntegerSequence(block.data(), 0, astc::detail::IntegerSequenceBits(c.count, c.quant),
                                            c.quant, c.count, values.data());
        EXPECT_EQ(values, c.values) << c.name;
    }
    EXPECT_EQ(astc::detail::IntegerSequenceBits(5, 4), 13);
    EXPECT_EQ(astc::detail::IntegerSequenceBits(3, 6), 10);
    EXPECT_EQ(astc::detail::IntegerSequenceBits(7, 7), 7 * 2 + 12); // a part group takes its share of 8 bits
}

TEST_F(ASTCKit, ConstantBlocksFillTheBlockWithTheirColour)
{
    const astc::ImageBlock texels = Decode(ConstantBlock(0x1234, 0xABCD, 0x0000, 0xFFFF), {6, 6, 1});
    EXPECT_EQ(texels.width, 6);
    EXPECT_EQ(TexelAt(texels, 0, 0), (Texel{0x12, 0xAB, 0x00, 0xFF}));
    EXPECT_EQ(TexelAt(texels, 5, 5), (Texel{0x12, 0xAB, 0x00, 0xFF}));

    // HDR constants and reserved modes decode to the error colour.
    Block hdr = ConstantBlock(0, 0, 0, 0);
    SetBits(hdr, 9, 1, 1);
    EXPECT_EQ(TexelAt(Decode(hdr), 1, 1), (Texel{0xFF, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(TexelAt(Decode(Block{}), 2, 3), (Texel{0xFF, 0x00, 0xFF, 0xFF}));
}

TEST_F(ASTCKit, WeightsOnAGridBlendTheEndpoints)
{
    // Mode 0x13: a 4 x 2 grid of 3-bit weights (24 bits), one partition, luminance endpoints 0 and 255
    // as two 8-bit values. Grid row 0 holds weights 0, 7, 3, 4 (0, 64, 27, 37), row 1 all 7 (64); the
    // weights are stored from bit 127 down.
    Block block{};
    SetBits(block, 0, 11, 0x13);
    SetBits(block, 25, 8, 0xFF);
    const int weights[8] = {0, 7, 3, 4, 7, 7, 7, 7};
    for (int i = 0; i < 8; ++i)
        for (int bit = 0; bit < 3; ++bit)
            if ((weights[i] >> bit) & 1)
                SetBits(block, 127 - (3 * i + bit), 1, 1);
    const astc::ImageBlock texels = Decode(block);
    const struct
    {
        int s, t;
        uint8_t grey;
    } cases[] = {
        {0, 0, 0},   {1, 0, 255}, {2, 0, 108}, {3, 0, 147}, // columns fall on the grid columns
        {0, 3, 255},                                        // the last row on the grid's second row
        {0, 1, 80},                                         // 5/16 of the way to it: weight 20
    };
    for (const auto& c : cases)
        EXPECT_EQ(TexelAt(texels, c.s, c.t), (Texel{c.grey, c.grey, c.grey, 255})) << c.s << "," << c.t;
}

TEST_F(ASTCKit, ADualPlaneBlockWeighsItsSelectedChannelOnTheSecondPlane)
{
    // Mode 0x413: the 4 x 2 grid with two planes (48 bits of weights), RGBA endpoints (mode 12) whose
    // eight values fit 61 bits as trits with 6 bits (192 levels): 0 and 1 unquantize to 0 and 255, so
    // the endpoints are transparent black and opaque white. Alpha (channel 3) is on the second plane.
    Block block{};
    SetBits(block, 0, 11, 0x413);
    SetBits(block, 13, 4, 12);
    for (int bit : {25, 40, 55, 71}) // the low bit of values 1, 3, 5 and 7
        SetBits(block, bit, 1, 1);
    SetBits(block, 78, 2, 3);
    // Plane 0 weights 7 (64), plane 1 weights 0, interleaved per grid point.
    for (int point = 0; point < 8; ++point)
        for (int bit = 0; bit < 3; ++bit)
            SetBits(block, 127 - (3 * (2 * point) + bit), 1, 1);
    const astc::ImageBlock texels = Decode(block);
    EXPECT_EQ(TexelAt(texels, 0, 0), (Texel{255, 255, 255, 0}));
    EXPECT_EQ(TexelAt(texels, 3, 2), (Texel{255, 255, 255, 0}));
}

TEST_F(ASTCKit, ImagesTakeBlocksAtTheirPositionCutAtTheEdges)
{
    EXPECT_EQ(astc::AllocateImage(16, 4, 4, 1, 0), nullptr);
    EXPECT_EQ(astc::AllocateImage(8, 4, 4, 1, 1), nullptr);
    const std::unique_ptr<astc::Image> image = astc::AllocateImage(8, 5, 5, 1, 0);
    ASSERT_NE(image, nullptr);
    astc::InitializeImage(*image);
    const astc::ImageBlock texels = Decode(ConstantBlock(0x0100, 0x0200, 0x0300, 0x0400));
    astc::WriteImageBlock(*image, texels, {4, 4, 1}, 4, 4, 0, {2, 1, 0, 3});
    ASSERT_EQ(image->data.size(), 5u * 5 * 4);
    EXPECT_EQ(std::vector<uint8_t>(image->data.end() - 4, image->data.end()), (std::vector<uint8_t>{3, 2, 1, 4}));
    EXPECT_EQ(image->data[(3 * 5 + 3) * 4], 0);
}

TEST_F(ASTCKit, CallsTheKitCannotServeReachTheErrorHandler)
{
    s_ErrorFiles.clear();
    astc::SetInternalErrorHandler(RecordError);
    const Block block = ConstantBlock(0, 0, 0, 0);
    astc::SymbolicBlock symbolic;
    astc::PhysicalToSymbolic({4, 4, 2}, block.data(), symbolic);
    astc::ImageBlock texels;
    astc::DecompressSymbolicBlock(astc::DecodeMode::kLDR, {3, 3, 1}, 0, 0, 0, symbolic, texels);
    astc::SetInternalErrorHandler(nullptr);
    EXPECT_EQ(s_ErrorFiles.size(), 2u);
    EXPECT_EQ(texels.width, 0);
}
