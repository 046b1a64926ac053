#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kGuard = 0xA5;

// A whole chain's bytes with guard bytes behind it, so writes past the last level show.
struct Chain
{
    Chain(int32_t width, int32_t height, int32_t depth, TextureFormat format)
        : levelZero(size_t(width) * height * depth * GetBytesPerPixel(format)),
          bytes(size_t(levelZero + ComputeMipChainSize(width, height, format, ComputeMipCount(width, height, depth)) -
                       ComputeImageSize(width, height, format)) +
                    16,
                kGuard)
    {
    }
    size_t levelZero;
    Bytes bytes;
};
} // namespace

TEST(BuildMipChain, HalvesAPlaneIntoPackedLevelsOfTwoByTwoMeans)
{
    Chain chain(4, 4, 1, kTexFormatRGBA32);
    ASSERT_EQ(chain.bytes.size(), size_t(64 + 16 + 4 + 16));
    std::mt19937 random(58);
    for (size_t i = 0; i < 64; ++i)
        chain.bytes[i] = uint8_t(random());
    const Bytes levelZero(chain.bytes.begin(), chain.bytes.begin() + 64);
    BuildMipChain(chain.bytes.data(), 4, 4, 1, kTexFormatRGBA32);

    const auto at = [&](int x, int y, int c) { return int(levelZero[size_t((y * 4 + x) * 4 + c)]); };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const double mean = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c)) /
                                    4.0;
                EXPECT_NEAR(chain.bytes[64 + size_t((y * 2 + x) * 4 + c)], mean, 1.0) << x << "," << y << " " << c;
            }
    for (int c = 0; c < 4; ++c)
    {
        const auto level1 = [&](int i) { return int(chain.bytes[64 + size_t(i * 4 + c)]); };
        EXPECT_NEAR(chain.bytes[80 + size_t(c)], (level1(0) + level1(1) + level1(2) + level1(3)) / 4.0, 1.0) << c;
    }
    EXPECT_EQ(Bytes(chain.bytes.begin(), chain.bytes.begin() + 64), levelZero);
    EXPECT_EQ(Bytes(chain.bytes.end() - 16, chain.bytes.end()), Bytes(16, kGuard));
}

// A stored texture may keep fewer levels than its size has: the chain stops at the levels its memory holds.
TEST(BuildMipChain, StopsAtTheLevelCountTheMemoryHolds)
{
    Bytes bytes(64 + 16 + 16, kGuard);
    for (size_t i = 0; i < 64; ++i)
        bytes[i] = uint8_t(i);
    BuildMipChain(bytes.data(), 4, 4, 1, kTexFormatRGBA32, 2);
    EXPECT_NE(Bytes(bytes.begin() + 64, bytes.begin() + 80), Bytes(16, kGuard));
    EXPECT_EQ(Bytes(bytes.begin() + 80, bytes.end()), Bytes(16, kGuard));
}

TEST(BuildMipChain, VolumeSlicesArePairedAndAveragedPerFormat)
{
    // Alpha8 slices of 10 and 21 meet at 15; the next levels are planes.
    Chain bytes(4, 4, 2, kTexFormatAlpha8);
    std::memset(bytes.bytes.data(), 10, 16);
    std::memset(bytes.bytes.data() + 16, 21, 16);
    BuildMipChain(bytes.bytes.data(), 4, 4, 2, kTexFormatAlpha8);
    EXPECT_EQ(Bytes(bytes.bytes.begin() + 32, bytes.bytes.begin() + 37), Bytes(5, 15));
    EXPECT_EQ(Bytes(bytes.bytes.end() - 16, bytes.bytes.end()), Bytes(16, kGuard));

    // Packed 565 fields average apart: pure red 31 and pure green 63 give red 15, green 31, blue 0,
    // where averaging the two bytes would leak bits between fields.
    Chain packed(2, 2, 2, kTexFormatRGB565);
    for (int i = 0; i < 4; ++i)
    {
        packed.bytes[size_t(2 * i)] = 0x00, packed.bytes[size_t(2 * i + 1)] = 0xF8;         // red 31
        packed.bytes[size_t(8 + 2 * i)] = 0xE0, packed.bytes[size_t(8 + 2 * i + 1)] = 0x07; // green 63
    }
    BuildMipChain(packed.bytes.data(), 2, 2, 2, kTexFormatRGB565);
    const uint16_t mean = uint16_t(packed.bytes[16] | (packed.bytes[17] << 8));
    EXPECT_EQ(mean >> 11, 15);
    EXPECT_EQ((mean >> 5) & 63, 31);
    EXPECT_EQ(mean & 31, 0);

    // Halves decode, add, halve and encode again: 1 and 2 give 1.5.
    Chain halves(2, 2, 2, kTexFormatRHalf);
    for (int i = 0; i < 4; ++i)
    {
        const uint16_t one = 0x3C00, two = 0x4000;
        std::memcpy(&halves.bytes[size_t(2 * i)], &one, 2);
        std::memcpy(&halves.bytes[size_t(8 + 2 * i)], &two, 2);
    }
    BuildMipChain(halves.bytes.data(), 2, 2, 2, kTexFormatRHalf);
    uint16_t half;
    std::memcpy(&half, &halves.bytes[16], 2);
    EXPECT_EQ(HalfToFloat(half), 1.5f);

    Chain floats(2, 2, 2, kTexFormatRFloat);
    for (int i = 0; i < 4; ++i)
    {
        const float a = -1.0f, b = 4.0f;
        std::memcpy(&floats.bytes[size_t(4 * i)], &a, 4);
        std::memcpy(&floats.bytes[size_t(16 + 4 * i)], &b, 4);
    }
    BuildMipChain(floats.bytes.data(), 2, 2, 2, kTexFormatRFloat);
    float value;
    std::memcpy(&value, &floats.bytes[32], 4);
    EXPECT_EQ(value, 1.5f);
}

TEST(BuildMipChain, EmptySizesAreReportedAndWriteNothing)
{
    for (const auto& size : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-2, 4}})
    {
        Bytes bytes(64, kGuard);
        LogCapture log;
        BuildMipChain(bytes.data(), size.first, size.second, 1, kTexFormatRGBA32);
        const std::string expected = "Invalid width (" + std::to_string(size.first) + ") or height (" +
                                     std::to_string(size.second) + ") used for creating mipmaps.";
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message.find(expected), 0u) << log.Entries()[0].message;
        EXPECT_EQ(log.Entries()[0].logType, kLogTypeWarning);
        EXPECT_EQ(bytes, Bytes(64, kGuard));
    }
    // A compressed format has no per-pixel layout to halve.
    Bytes blocks(64, kGuard);
    BuildMipChain(blocks.data(), 4, 4, 1, kTexFormatDXT5);
    EXPECT_EQ(blocks, Bytes(64, kGuard));
}
