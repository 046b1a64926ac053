#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/GI/Enlighten/TexelIdMap.h"
#include "Runtime/GI/GIImageDilation.h"

namespace
{
using Texel = std::array<uint8_t, 4>;

std::vector<uint8_t> Bytes(const std::vector<Texel>& texels)
{
    std::vector<uint8_t> bytes;
    for (const Texel& texel : texels)
        bytes.insert(bytes.end(), texel.begin(), texel.end());
    return bytes;
}

Texel At(const std::vector<uint8_t>& bytes, size_t index)
{
    return {bytes[index * 4], bytes[index * 4 + 1], bytes[index * 4 + 2], bytes[index * 4 + 3]};
}

const Texel kEmpty = {0, 0, 0, 0};

// One covered red texel in each 2 x 2 block's top left: a halving gives a quarter of it; without
// dilation the empty texels stay empty.
TEST(GIImageDilationTest, HalvingAveragesEachBlockWithIntegerDivision)
{
    const Texel red = {255, 0, 0, 255};
    const std::vector<uint8_t> image = Bytes({red, kEmpty, red, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, red, kEmpty,
                                              red, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty});
    std::vector<uint8_t> output(2 * 2 * 4, 0xEE);
    ASSERT_TRUE(DilateAndDownsample(image.data(), 4, 4, 1, 0, output.data(), nullptr));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(At(output, i), (Texel{63, 0, 0, 63})) << i;
}

// A lone neighbour of alpha 128 gives its colour and alpha; two neighbours weight colour by alpha and
// average alpha by their count; covered texels pass unchanged.
TEST(GIImageDilationTest, UncoveredTexelsTakeTheirCoveredNeighboursWeightedByCoverage)
{
    const Texel half = {200, 100, 50, 128};
    std::vector<uint8_t> destination(3 * 4, 0);
    DilateGIImage(Bytes({kEmpty, half, kEmpty}).data(), destination.data(), 3, 1, nullptr);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(At(destination, i), half) << i;

    // Colours 255 at alpha 255 and 0 at alpha 85: 255 x 1 / (1 + 1/3) = 191.25; alpha (4/3) / 2.
    const std::vector<uint8_t> pair = Bytes({{255, 0, 0, 255}, kEmpty, {0, 0, 0, 85}});
    DilateGIImage(pair.data(), destination.data(), 3, 1, nullptr);
    EXPECT_EQ(At(destination, 1), (Texel{191, 0, 0, 170}));
}

// Two charts meet between columns 1 and 2: a border texel takes colour only from its own chart, and
// one with no covered texel of its chart keeps what the destination held.
TEST(GIImageDilationTest, AnIdentifierMapKeepsDilationInsideEachChart)
{
    const Texel green = {0, 255, 0, 255}, blue = {0, 0, 255, 255};
    const std::vector<uint8_t> image = Bytes({green, kEmpty, kEmpty, blue, kEmpty, kEmpty, kEmpty, kEmpty});
    int32_t ids[8] = {1, 1, 2, 2, 1, 1, 3, 3};
    const TexelIdMap map{ids, 4, 2};
    std::vector<uint8_t> destination(8 * 4, 7);
    DilateGIImage(image.data(), destination.data(), 4, 2, &map);
    const std::vector<Texel> expected = {green, green, blue, blue, green, green, {7, 7, 7, 7}, {7, 7, 7, 7}};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(At(destination, i), expected[i]) << i;

    // Without the map the third chart's texels take the second's blue.
    DilateGIImage(image.data(), destination.data(), 4, 2, nullptr);
    EXPECT_EQ(At(destination, 6), blue);
    EXPECT_EQ(At(destination, 7), blue);
}

// Two passes reach two texels out; a capture above the stack scratch size takes the same path.
TEST(GIImageDilationTest, EachPassReachesOneTexelFurtherAtAnySize)
{
    for (const int32_t width : {8, 600})
    {
        std::vector<uint8_t> image(size_t(width) * 4, 0);
        image[0] = 90;
        image[3] = 255;
        std::vector<uint8_t> output(image.size(), 0xEE);
        ASSERT_TRUE(DilateAndDownsample(image.data(), width, 1, 0, 2, output.data(), nullptr));
        EXPECT_EQ(At(output, 2), (Texel{90, 0, 0, 255})) << width;
        EXPECT_EQ(At(output, 3), kEmpty) << width << ": zeroed scratch, not left as it was";
    }
}
} // namespace
