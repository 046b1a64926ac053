#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Image/PVRTCDecoder.h"

// Small images built by hand; expected values follow from the colour fields, the bilinear weights of
// the block centres and the modulation weights.
namespace
{
using Pixel = std::array<uint8_t, 4>;

constexpr uint32_t kHighRed = 0xFC000000u;            // opaque (31, 0, 0) in the upper half
constexpr uint32_t kHighGreen = 0x83E00000u;          // opaque (0, 31, 0)
constexpr uint32_t kHighBlue = 0x801F0000u;           // opaque (0, 0, 31)
constexpr uint32_t kHighBlack = 0x80000000u;          // opaque (0, 0, 0)
constexpr uint32_t kHighTranslucentRed = 0x7F000000u; // alpha 7, red 15
constexpr uint32_t kLowBlue = 0x801Eu;                // opaque (0, 0, 15 of 4 bits) in the lower half
constexpr uint32_t kModeFlag = 1;

struct Block
{
    uint32_t modulation;
    uint32_t colours;
};

// A 2 x 2 grid; blocks are given as [y][x] and stored in twiddled order (0,0), (0,1), (1,0), (1,1).
std::vector<uint8_t> Grid(const Block (&blocks)[2][2])
{
    std::vector<uint8_t> bytes(32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            uint8_t* out = &bytes[size_t((x << 1) | y) * 8];
            for (int i = 0; i < 4; ++i)
            {
                out[i] = uint8_t(blocks[y][x].modulation >> (8 * i));
                out[4 + i] = uint8_t(blocks[y][x].colours >> (8 * i));
            }
        }
    return bytes;
}

std::vector<uint8_t> Uniform(Block block)
{
    return Grid({{block, block}, {block, block}});
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& source, int width, int height, bool twoBits)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0xCD);
    EXPECT_TRUE(DecodePVRTC(source.data(), source.size(), width, height, twoBits, pixels.data(), width, height));
    return pixels;
}

Pixel At(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    const uint8_t* p = &pixels[size_t(y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(PVRTCDecoder, FourBitModulationBlendsTheTwoColours)
{
    // Each row of every block has modulation values 0, 1, 2, 3 from left to right: 0 is the lower colour
    // alone, 3 the upper one.
    const std::vector<uint8_t> normal = Decode(Uniform({0xE4E4E4E4u, kHighRed | kLowBlue}), 8, 8, false);
    const std::vector<uint8_t> punch = Decode(Uniform({0xE4E4E4E4u, kHighRed | kLowBlue | kModeFlag}), 8, 8, false);
    const struct
    {
        int x;
        Pixel normal, punchThrough;
    } cases[] = {
        {0, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {1, {95, 0, 159, 255}, {127, 0, 127, 255}},
        {2, {159, 0, 95, 255}, {127, 0, 127, 0}},
        {3, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases)
        for (int y : {0, 5})
        {
            EXPECT_EQ(At(normal, 8, c.x + 4, y), c.normal) << c.x;
            EXPECT_EQ(At(punch, 8, c.x, y), c.punchThrough) << c.x;
        }

    const std::vector<uint8_t> translucent = Decode(Uniform({0xFFFFFFFFu, kHighTranslucentRed}), 8, 8, false);
    EXPECT_EQ(At(translucent, 8, 3, 3), (Pixel{255, 0, 0, 238}));
}

TEST(PVRTCDecoder, ColoursInterpolateBetweenBlockCentresAndWrapAround)
{
    // Modulation 3 everywhere shows the upper colours alone.
    const uint32_t upper = 0xFFFFFFFFu;
    const std::vector<uint8_t> pixels = Decode(
        Grid({{{upper, kHighRed}, {upper, kHighGreen}}, {{upper, kHighBlue}, {upper, kHighBlack}}}), 8, 8, false);
    const struct
    {
        int x, y;
        Pixel expected;
    } cases[] = {
        {2, 2, {255, 0, 0, 255}},   // centre of block (0,0)
        {6, 2, {0, 255, 0, 255}},   // centre of block (1,0)
        {2, 6, {0, 0, 255, 255}},   // centre of block (0,1)
        {6, 6, {0, 0, 0, 255}},     // centre of block (1,1)
        {0, 2, {127, 127, 0, 255}}, // half way to block (1,0) across the left edge
        {4, 4, {63, 63, 63, 255}},  // a quarter of each
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(pixels, 8, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(PVRTCDecoder, TwoBitModulationIsDirectOrInterpolatedFromNeighbours)
{
    // Direct: one bit per pixel of an 8 x 4 block; row 1 set.
    const std::vector<uint8_t> direct = Decode(Uniform({0x0000FF00u, kHighRed | kLowBlue}), 16, 8, true);
    EXPECT_EQ(At(direct, 16, 3, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(direct, 16, 3, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(direct, 16, 11, 5), (Pixel{255, 0, 0, 255}));

    // Interpolated, vertical only: stored values 3 in rows 0 and 2, 0 in rows 1 and 3, so the pixels
    // between take the average of the ones above and below: even columns 8 (upper colour), odd 0.
    const std::vector<uint8_t> vertical = Decode(Uniform({0x00FF00FFu, kHighRed | kLowBlue | kModeFlag}), 16, 8, true);
    for (int y : {0, 1})
    {
        EXPECT_EQ(At(vertical, 16, 0, y), (Pixel{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(vertical, 16, 1, y), (Pixel{0, 0, 255, 255})) << y;
    }
}

TEST(PVRTCDecoder, WritesOnlyTheLevelsPixelsAndRefusesShortData)
{
    // A 1 x 1 level still has a 2 x 2 grid (32 bytes) and writes one pixel.
    const std::vector<uint8_t> source = Uniform({0xFFFFFFFFu, kHighRed});
    std::vector<uint8_t> destination(16, 0xCD);
    ASSERT_TRUE(DecodePVRTC(source.data(), source.size(), 1, 1, false, destination.data(), 1, 1));
    EXPECT_EQ(At(destination, 1, 0, 0), (Pixel{255, 0, 0, 255}));
    for (size_t i = 4; i < destination.size(); ++i)
        EXPECT_EQ(destination[i], 0xCD) << i;

    std::vector<uint8_t> untouched(16, 0xCD);
    EXPECT_FALSE(DecodePVRTC(source.data(), 24, 1, 1, false, untouched.data(), 1, 1));
    // 16 x 16 at 4 bits per pixel needs 16 blocks.
    EXPECT_FALSE(DecodePVRTC(source.data(), source.size(), 16, 16, false, untouched.data(), 1, 1));
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xCD));
}

// A second decoder written from the published layout, structured apart from the one under test:
// both colour images are upscaled to full size first, then blended by each pixel's modulation.
namespace
{
struct Colour5
{
    int r, g, b, a; // 5-bit colour, 4-bit alpha
};

int Field(uint32_t word, int low, int bits)
{
    return int((word >> low) & ((1u << bits) - 1));
}
int Widen4To5(int v)
{
    return (v << 1) | (v >> 3);
}

// Colour A: the lower half after the mode bit; colour B: the upper half.
Colour5 ColourA(uint32_t word)
{
    if (Field(word, 15, 1))
        return {Field(word, 10, 5), Field(word, 5, 5), Widen4To5(Field(word, 1, 4)), 15};
    const int b3 = Field(word, 1, 3);
    return {Widen4To5(Field(word, 8, 4)), Widen4To5(Field(word, 4, 4)), Widen4To5((b3 << 1) | (b3 >> 2)),
            Field(word, 12, 3) << 1};
}
Colour5 ColourB(uint32_t word)
{
    if (Field(word, 31, 1))
        return {Field(word, 26, 5), Field(word, 21, 5), Field(word, 16, 5), 15};
    return {Widen4To5(Field(word, 24, 4)), Widen4To5(Field(word, 20, 4)), Widen4To5(Field(word, 16, 4)),
            Field(word, 28, 3) << 1};
}

// The position of block (x, y) in memory: x and y bits interleaved from bit 0 (y first) while both
// sides still have bits, the longer side's remaining bits after.
size_t Morton(int x, int y, int blocksX, int blocksY)
{
    size_t index = 0;
    int out = 0;
    for (int bit = 0; (1 << bit) < std::max(blocksX, blocksY); ++bit)
    {
        if ((1 << bit) < blocksY)
            index |= size_t((y >> bit) & 1) << out++;
        if ((1 << bit) < blocksX)
            index |= size_t((x >> bit) & 1) << out++;
    }
    return index;
}

std::vector<uint8_t> ReferenceDecode(const std::vector<uint8_t>& data, int width, int height, bool twoBits)
{
    const int bw = twoBits ? 8 : 4;
    const int blocksX = std::max(2, width / bw), blocksY = std::max(2, height / 4);
    const auto word = [&](int bx, int by, int half)
    {
        bx = (bx % blocksX + blocksX) % blocksX;
        by = (by % blocksY + blocksY) % blocksY;
        const uint8_t* p = data.data() + Morton(bx, by, blocksX, blocksY) * 8 + half * 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    // 2 bits per pixel, in eighths. A block without the mode flag has one bit per pixel. With it, the
    // pixels whose column and row add up to an even number hold 2-bit values in row order; the bit 0
    // of the first one is the block's flag and the value takes its upper bit twice; with that flag
    // set, bit 20 (the value at column 4, row 2) chooses vertical (1) or horizontal (0) averaging and
    // is likewise replaced. The other pixels average the values of their neighbours, across block
    // edges and around the grid.
    const auto twoBitWeight = [&](int x, int y)
    {
        const auto stored = [&](int px, int py)
        {
            const int bx = (px + 8 * blocksX) / 8, by = (py + 4 * blocksY) / 4;
            const int lx = (px + 8 * blocksX) % 8, ly = (py + 4 * blocksY) % 4;
            const uint32_t modulation = word(bx, by, 0);
            if (!(word(bx, by, 1) & 1))
                return Field(modulation, ly * 8 + lx, 1) * 8;
            const int index = (ly * 8 + lx) / 2;
            int value = Field(modulation, 2 * index, 2);
            if (index == 0 || (index == 10 && (modulation & 1)))
                value = (value >> 1) * 3;
            return (value * 8 + 1) / 3;
        };
        const int bx = x / 8, by = y / 4;
        const uint32_t modulation = word(bx, by, 0);
        if (!(word(bx, by, 1) & 1) || (x + y) % 2 == 0)
            return stored(x, y);
        const int horizontal = stored(x - 1, y) + stored(x + 1, y);
        const int vertical = stored(x, y - 1) + stored(x, y + 1);
        if (!(modulation & 1))
            return (horizontal + vertical + 2) / 4;
        return (((modulation >> 20) & 1 ? vertical : horizontal) + 1) / 2;
    };
    std::vector<uint8_t> out(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Colours sit at block centres; the four around the pixel blend in sixteenths (thirty-seconds
            // for the wider blocks of 2 bits per pixel).
            const int sx = x - bw / 2 + bw * blocksX, sy = y - 2 + 4 * blocksY;
            const int bx = sx / bw, by = sy / 4, fx = sx % bw, fy = sy % 4;
            int a[4] = {}, b[4] = {};
            const int corner[4][3] = {
                {0, 0, (bw - fx) * (4 - fy)}, {1, 0, fx * (4 - fy)}, {0, 1, (bw - fx) * fy}, {1, 1, fx * fy}};
            for (const auto& c : corner)
            {
                const uint32_t colours = word(bx + c[0], by + c[1], 1);
                const Colour5 ca = ColourA(colours), cb = ColourB(colours);
                a[0] += ca.r * c[2], a[1] += ca.g * c[2], a[2] += ca.b * c[2], a[3] += ca.a * c[2];
                b[0] += cb.r * c[2], b[1] += cb.g * c[2], b[2] += cb.b * c[2], b[3] += cb.a * c[2];
            }
            // 5.4 (5.5) and 4.4 (4.5) fixed point, widened by replicating the top bits.
            const int f = twoBits ? 5 : 4;
            for (int c = 0; c < 3; ++c)
            {
                a[c] = (a[c] >> (f - 3)) + (a[c] >> (f + 2));
                b[c] = (b[c] >> (f - 3)) + (b[c] >> (f + 2));
            }
            a[3] = (a[3] >> (f - 4)) + (a[3] >> f);
            b[3] = (b[3] >> (f - 4)) + (b[3] >> f);
            const uint32_t colours = word(x / bw, y / 4, 1);
            const uint32_t modulation = word(x / bw, y / 4, 0);
            const bool punchThrough = !twoBits && (colours & 1) != 0;
            int weight, value = 0;
            if (twoBits)
                weight = twoBitWeight(x, y);
            else
            {
                value = Field(modulation, 2 * ((y % 4) * 4 + x % 4), 2);
                weight = punchThrough ? (value == 0 ? 0 : value == 3 ? 8 : 4) : (value * 8 + 1) / 3;
            }
            uint8_t* pixel = &out[(size_t(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                pixel[c] = uint8_t((a[c] * (8 - weight) + b[c] * weight) / 8);
            if (punchThrough && value == 2)
                pixel[3] = 0;
        }
    return out;
}
} // namespace

TEST(PVRTCDecoder, LevelsEqualTheReferenceDecoderOverRandomBlocks)
{
    std::mt19937 random(3232);
    const struct
    {
        int width, height;
    } sizes[] = {{8, 8}, {16, 16}, {32, 8}, {8, 32}, {4, 4}, {64, 16}, {16, 8}};
    for (const bool twoBits : {false, true})
        for (const auto& size : sizes)
            for (int trial = 0; trial < 4; ++trial)
            {
                const int blocks = std::max(2, size.width / (twoBits ? 8 : 4)) * std::max(2, size.height / 4);
                std::vector<uint8_t> data(size_t(blocks) * 8);
                for (uint8_t& b : data)
                    b = uint8_t(random());
                std::vector<uint8_t> decoded(size_t(size.width) * size.height * 4, 0xCD);
                ASSERT_TRUE(DecodePVRTC(data.data(), data.size(), size.width, size.height, twoBits, decoded.data(),
                                        size.width, size.height));
                ASSERT_EQ(decoded, ReferenceDecode(data, size.width, size.height, twoBits))
                    << size.width << "x" << size.height << (twoBits ? " at 2 bits" : " at 4 bits");
            }
}
