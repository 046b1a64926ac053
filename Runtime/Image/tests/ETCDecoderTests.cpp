#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/Image/ETCDecoder.h"

// Expected values are worked out by hand from the blocks' bit fields.
namespace
{
using Pixel = std::array<uint8_t, 4>;
using Block8 = std::array<uint8_t, 8>;

std::vector<uint8_t> DecodeOneBlock(void (*decode)(uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t),
                                    const std::vector<uint8_t>& block)
{
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xCD);
    decode(pixels.data(), block.data(), 4, 4, 4, 4);
    return pixels;
}

Pixel At(const std::vector<uint8_t>& pixels, int x, int y, int rowPixels = 4)
{
    const uint8_t* p = &pixels[size_t(y * rowPixels + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Individual mode, base (8, 8, 8) and (4, 4, 4) widened to 136 and 68, tables 0 (2, 8) and 7 (47, 183),
// no flip; pixel indices (0,0) 0, (1,0) 1, (0,1) 2, (1,1) 3, (2,0) 1, (3,0) 3, the rest 0.
const std::vector<uint8_t> kIndividual = {0x84, 0x84, 0x84, 0x1C, 0x10, 0x22, 0x11, 0x30};
// Differential mode, flipped: base 5-bit (20, 10, 0), differences (-1, +3, 0), tables 1 and 2, all
// indices 0: the top half is (165, 82, 0) + 5, the bottom half (156, 107, 0) + 9.
const std::vector<uint8_t> kDifferential = {0xA7, 0x53, 0x00, 0x2B, 0, 0, 0, 0};
// T mode (red overflows): first colour (3, 10, 5) widened to (51, 170, 85), second 136 grey, distance
// 32; pixels (0,0) .. (3,0) take paint colours 0 .. 3, the rest 0.
const std::vector<uint8_t> kTMode = {0x07, 0xA5, 0x88, 0x8B, 0x11, 0x00, 0x10, 0x10};
// H mode (green overflows): colours (68, 68, 17) and 136 grey, distance index 4 (23), same indices.
const std::vector<uint8_t> kHMode = {0x22, 0x04, 0xC4, 0x46, 0x11, 0x00, 0x10, 0x10};
// Planar mode (blue overflows): red from 0 towards 255 both ways, green from 255 towards 0, blue 0.
const std::vector<uint8_t> kPlanar = {0x01, 0x7E, 0x04, 0x7F, 0x00, 0x07, 0xE0, 0x00};
} // namespace

TEST(ETCDecoder, EachColourModeDecodesToTheValuesOfItsFields)
{
    const struct
    {
        const char* name;
        const std::vector<uint8_t>& block;
        int x, y;
        Pixel expected;
    } cases[] = {
        {"individual +2", kIndividual, 0, 0, {138, 138, 138, 255}},
        {"individual +8", kIndividual, 1, 0, {144, 144, 144, 255}},
        {"individual -2", kIndividual, 0, 1, {134, 134, 134, 255}},
        {"individual -8", kIndividual, 1, 1, {128, 128, 128, 255}},
        {"second sub-block +183", kIndividual, 2, 0, {251, 251, 251, 255}},
        {"second sub-block -183 clamps", kIndividual, 3, 0, {0, 0, 0, 255}},
        {"second sub-block +47", kIndividual, 2, 1, {115, 115, 115, 255}},
        {"differential top", kDifferential, 3, 1, {170, 87, 5, 255}},
        {"differential bottom", kDifferential, 0, 2, {165, 116, 9, 255}},
        {"T first colour", kTMode, 0, 0, {51, 170, 85, 255}},
        {"T second + d", kTMode, 1, 0, {168, 168, 168, 255}},
        {"T second", kTMode, 2, 0, {136, 136, 136, 255}},
        {"T second - d", kTMode, 3, 0, {104, 104, 104, 255}},
        {"H first + d", kHMode, 0, 0, {91, 91, 40, 255}},
        {"H first - d clamps", kHMode, 1, 0, {45, 45, 0, 255}},
        {"H second + d", kHMode, 2, 0, {159, 159, 159, 255}},
        {"H second - d", kHMode, 3, 0, {113, 113, 113, 255}},
        {"planar origin", kPlanar, 0, 0, {0, 255, 0, 255}},
        {"planar one right", kPlanar, 1, 0, {64, 191, 0, 255}},
        {"planar inside", kPlanar, 2, 1, {191, 64, 0, 255}},
        {"planar extrapolated clamps", kPlanar, 3, 3, {255, 0, 0, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(DecodeOneBlock(DecodeETC2RGB, c.block), c.x, c.y), c.expected) << c.name;
}

TEST(ETCDecoder, PunchThroughAlphaMakesIndexTwoTransparentOnlyWithoutTheOpaqueFlag)
{
    // With the opaque flag set the block decodes as without punch-through.
    EXPECT_EQ(DecodeOneBlock(DecodeETC2RGBA1, kTMode), DecodeOneBlock(DecodeETC2RGB, kTMode));

    std::vector<uint8_t> tMode = kTMode;
    tMode[3] &= ~0x02;
    const std::vector<uint8_t> t = DecodeOneBlock(DecodeETC2RGBA1, tMode);
    EXPECT_EQ(At(t, 2, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(t, 1, 0), (Pixel{168, 168, 168, 255}));

    // Differential without the opaque flag: index 0 has no modifier.
    std::vector<uint8_t> differential = kDifferential;
    differential[3] &= ~0x02;
    const std::vector<uint8_t> d = DecodeOneBlock(DecodeETC2RGBA1, differential);
    EXPECT_EQ(At(d, 0, 0), (Pixel{165, 82, 0, 255}));
    EXPECT_EQ(At(d, 3, 3), (Pixel{156, 107, 0, 255}));

    // Every index 2 (most significant bit set, least clear): all transparent.
    differential[4] = differential[5] = 0xFF;
    const std::vector<uint8_t> clear = DecodeOneBlock(DecodeETC2RGBA1, differential);
    EXPECT_EQ(clear, std::vector<uint8_t>(64, 0));
}

TEST(ETCDecoder, AlphaBlocksScaleTheirModifiersByTheMultiplier)
{
    // Alpha base 200, multiplier 10, table 0; pixel (0,0) index 3 (-15), (0,1) 4 (+2), (1,0) 7 (+14).
    std::vector<uint8_t> block = {0xC8, 0xA0, 0x70, 0x0E, 0, 0, 0, 0};
    block.insert(block.end(), kDifferential.begin(), kDifferential.end());
    const std::vector<uint8_t> pixels = DecodeOneBlock(DecodeETC2RGBA8, block);
    EXPECT_EQ(At(pixels, 0, 0), (Pixel{170, 87, 5, 50}));
    EXPECT_EQ(At(pixels, 0, 1), (Pixel{170, 87, 5, 220}));
    EXPECT_EQ(At(pixels, 1, 0), (Pixel{170, 87, 5, 255})); // 340 clamps
    EXPECT_EQ(At(pixels, 2, 2), (Pixel{165, 116, 9, 170}));

    // Multiplier 0: every pixel has the base alpha whatever its index.
    block[0] = 100;
    block[1] = 0x0F;
    for (int i = 2; i < 8; ++i)
        block[i] = 0xA5;
    const std::vector<uint8_t> flat = DecodeOneBlock(DecodeETC2RGBA8, block);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(flat, x, y)[3], 100) << x << "," << y;
}

TEST(ETCDecoder, EdgeBlocksAreCutToTheDestination)
{
    // Four flat blocks of different greys: individual mode, table 0, all indices 0 (+2).
    std::vector<uint8_t> source;
    const uint8_t greys[4] = {1, 5, 9, 13};
    for (uint8_t g : greys)
    {
        const uint8_t both = uint8_t(g << 4 | g);
        source.insert(source.end(), {both, both, both, 0, 0, 0, 0, 0});
    }
    constexpr uint8_t kGuard = 0xCD;
    std::vector<uint8_t> destination(6 * 6 * 4 + 16, kGuard);
    DecodeETC2RGB(destination.data(), source.data(), 6, 6, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const int block = (y / 4) * 2 + x / 4;
            const uint8_t grey = uint8_t(greys[block] * 17 + 2);
            EXPECT_EQ(At(destination, x, y, 6), (Pixel{grey, grey, grey, 255})) << x << "," << y;
        }
    for (size_t i = 6 * 6 * 4; i < destination.size(); ++i)
        EXPECT_EQ(destination[i], kGuard) << i;

    // A destination smaller than the source gets only what fits.
    std::vector<uint8_t> small(3 * 2 * 4 + 8, kGuard);
    DecodeETC2RGB(small.data(), source.data(), 8, 8, 3, 2);
    EXPECT_EQ(At(small, 2, 1, 3), (Pixel{19, 19, 19, 255}));
    for (size_t i = 3 * 2 * 4; i < small.size(); ++i)
        EXPECT_EQ(small[i], kGuard) << i;
}
