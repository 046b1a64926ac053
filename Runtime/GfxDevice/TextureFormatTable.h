#pragma once
#include <cstdint>
#include <iterator>

// The fixed facts of every texture format code below 62, indexed by the code. The device's support
// table, the image code and the backends' format tables all read their sizes from here, so a code has
// one size everywhere.
enum TextureFormatSizeRule : uint8_t
{
    kSizeNone = 0,       // no fixed size: 0 bytes
    kSizePixels,         // width x height x bytes per pixel
    kSizeBlocks,         // whole blocks of blockEdge x blockEdge pixels, blockBytes each
    kSizeBitsOverMinimum // (max(width, minWidth) x max(height, minHeight) x bits + 7) / 8
};

enum TextureFormatFlags : uint8_t
{
    kFormatValid = 1 << 0, // a texture may be created with it
    kFormatCompressed = 1 << 1,
    kFormatHasAlpha = 1 << 2,
    kFormatHalf = 1 << 3,
    kFormatFloat = 1 << 4,
    kFormatHDR = 1 << 5,
};

struct TextureFormatInfo
{
    uint8_t bytesPerPixel;
    uint8_t blockSize; // the edge sizes are rounded to; 1 for PVRTC and ASTC, which have no such rule
    uint8_t minimumLevelSize;
    TextureFormatSizeRule sizeRule;
    uint8_t blockEdge;                 // kSizeBlocks
    uint8_t blockBytes;                // kSizeBlocks
    uint8_t minWidth, minHeight, bits; // kSizeBitsOverMinimum
    uint8_t flags;
};

namespace textureformattable
{
constexpr uint8_t V = kFormatValid, C = kFormatCompressed, A = kFormatHasAlpha, H = kFormatHalf | kFormatHDR,
                  F = kFormatFloat | kFormatHDR;
constexpr TextureFormatInfo Pixels(uint8_t bytes, uint8_t flags)
{
    return {bytes, 1, 1, kSizePixels, 0, 0, 0, 0, 0, flags};
}
constexpr TextureFormatInfo Blocks(uint8_t bytes, uint8_t flags)
{
    return {0, 4, 4, kSizeBlocks, 4, bytes, 0, 0, 0, uint8_t(flags | C)};
}
constexpr TextureFormatInfo ASTC(uint8_t edge, uint8_t flags)
{
    return {0, 1, 1, kSizeBlocks, edge, 16, 0, 0, 0, uint8_t(flags | C)};
}
constexpr TextureFormatInfo Bits(uint8_t minWidth, uint8_t minHeight, uint8_t bits, uint8_t minimum, uint8_t flags)
{
    return {0, 1, minimum, kSizeBitsOverMinimum, 0, 0, minWidth, minHeight, bits, flags};
}
constexpr TextureFormatInfo kNone = {0, 1, 1, kSizeNone, 0, 0, 0, 0, 0, 0};
constexpr TextureFormatInfo kCrunch = {0, 4, 1, kSizeNone, 0, 0, 0, 0, 0, C};
constexpr TextureFormatInfo kUnnamed = Pixels(0, 0);
constexpr TextureFormatInfo kNoSize = {0, 1, 1, kSizeNone, 0, 0, 0, 0, 0, V};

// ETC, EAC and ETC2 levels are stored as whole 4x4 blocks: the footprint-in-bits form would give a
// 5x5 ETC level 13 bytes where its four blocks take 32, and neither the decoders nor an upload could
// use it. At sizes that are multiples of 4 the two forms agree.
constexpr TextureFormatInfo kTable[] = {
    kNone,                         // 0
    Pixels(1, V | A),              // 1 Alpha8
    Pixels(2, V | A),              // 2 ARGB4444
    Pixels(3, V),                  // 3 RGB24
    Pixels(4, V | A),              // 4 RGBA32
    Pixels(4, V | A),              // 5 ARGB32
    Pixels(16, V | A | F),         // 6 ARGBFloat
    Pixels(2, V),                  // 7 RGB565
    Pixels(3, V),                  // 8 BGR24
    Pixels(2, V | A),              // 9
    Blocks(8, V),                  // 10 DXT1
    Blocks(16, V | A),             // 11 DXT3
    Blocks(16, V | A),             // 12 DXT5
    Pixels(2, V | A),              // 13 RGBA4444
    Pixels(4, V | A),              // 14 BGRA32
    Pixels(2, V | H),              // 15 RHalf
    Pixels(4, V | H),              // 16 RGHalf
    Pixels(8, V | A | H),          // 17 RGBAHalf
    Pixels(4, V | F),              // 18 RFloat
    Pixels(8, V | F),              // 19 RGFloat
    Pixels(16, V | A | F),         // 20 RGBAFloat
    Pixels(2, V),                  // 21
    kNoSize,                       // 22
    Pixels(12, V | F),             // 23 RGBFloat
    Blocks(16, V | kFormatHDR),    // 24 BC6H
    Blocks(16, V | A),             // 25 BC7
    Blocks(8, V),                  // 26 BC4
    Blocks(16, V),                 // 27 BC5
    kCrunch,                       // 28
    kCrunch,                       // 29
    Bits(16, 8, 2, 16, V | C),     // 30 PVRTC RGB 2 bits
    Bits(16, 8, 2, 16, V | C | A), // 31 PVRTC RGBA 2 bits
    Bits(8, 8, 4, 8, V | C),       // 32 PVRTC RGB 4 bits
    Bits(8, 8, 4, 8, V | C | A),   // 33 PVRTC RGBA 4 bits
    Blocks(8, V),                  // 34 ETC
    Blocks(8, V),                  // 35 ATC RGB
    Blocks(16, V | A),             // 36 ATC RGBA
    kUnnamed,                      // 37
    kUnnamed,                      // 38
    kUnnamed,                      // 39
    kUnnamed,                      // 40
    Blocks(8, V),                  // 41 EAC R
    Blocks(8, V),                  // 42 EAC R signed
    Blocks(16, V),                 // 43 EAC RG
    Blocks(16, V),                 // 44 EAC RG signed
    Blocks(8, V),                  // 45 ETC2 RGB
    Blocks(8, V | A),              // 46 ETC2 RGB with 1-bit alpha
    Blocks(16, V | A),             // 47 ETC2 RGBA
    ASTC(4, V),                    // 48 ASTC RGB 4x4
    ASTC(5, V),                    // 49
    ASTC(6, V),                    // 50
    ASTC(8, V),                    // 51
    ASTC(10, V),                   // 52
    ASTC(12, V),                   // 53
    ASTC(4, V | A),                // 54 ASTC RGBA 4x4
    ASTC(5, V | A),                // 55
    ASTC(6, V | A),                // 56
    ASTC(8, V | A),                // 57
    ASTC(10, V | A),               // 58
    ASTC(12, V | A),               // 59
    Bits(4, 4, 4, 8, V),           // 60
    Bits(4, 4, 8, 8, V | A),       // 61
};
} // namespace textureformattable

constexpr int kTextureFormatCount = int(std::size(textureformattable::kTable));

// The facts of a format code; codes outside the table get the record of code 0 (no size, invalid).
constexpr const TextureFormatInfo& GetTextureFormatInfo(int32_t format)
{
    return format > 0 && format < kTextureFormatCount ? textureformattable::kTable[format]
                                                      : textureformattable::kTable[0];
}
