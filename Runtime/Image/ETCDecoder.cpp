#include "Runtime/Image/ETCDecoder.h"

#include <algorithm>

namespace
{
constexpr int kIntensityModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                           {18, 60}, {24, 80}, {33, 106}, {47, 183}};
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// A decoded block: pixel (x, y) at [y][x], 4 bytes RGBA.
using ETCBlock = uint8_t[4][4][4];

uint64_t ReadBigEndian(const uint8_t* bytes)
{
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = (word << 8) | bytes[i];
    return word;
}

int Bits(uint64_t word, int high, int low)
{
    return int((word >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}

uint8_t Clamp255(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

int Widen4(int v)
{
    return (v << 4) | v;
}
int Widen5(int v)
{
    return (v << 3) | (v >> 2);
}
int Widen6(int v)
{
    return (v << 2) | (v >> 4);
}
int Widen7(int v)
{
    return (v << 1) | (v >> 6);
}

struct ETCColour
{
    int r, g, b;
};

// Pixel (x, y)'s two index bits, most significant first; pixels are numbered down the columns.
int PixelIndex(uint64_t block, int x, int y)
{
    const int k = 4 * x + y;
    return int(((block >> (16 + k)) & 1) << 1 | ((block >> k) & 1));
}

void Store(uint8_t* pixel, ETCColour c, uint8_t alpha = 255)
{
    pixel[0] = Clamp255(c.r);
    pixel[1] = Clamp255(c.g);
    pixel[2] = Clamp255(c.b);
    pixel[3] = alpha;
}

void StoreTransparent(uint8_t* pixel)
{
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
}

ETCColour Offset(ETCColour c, int d)
{
    return {c.r + d, c.g + d, c.b + d};
}

// Individual and differential modes: two sub-blocks, each a base colour shifted by a modifier.
void DecodeSubBlocks(uint64_t block, ETCColour first, ETCColour second, bool punchThrough, ETCBlock out)
{
    const int tables[2] = {Bits(block, 39, 37), Bits(block, 36, 34)};
    const bool flip = Bits(block, 32, 32) != 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int sub = (flip ? y : x) >= 2 ? 1 : 0;
            const int index = PixelIndex(block, x, y);
            if (punchThrough && index == 2)
            {
                StoreTransparent(out[y][x]);
                continue;
            }
            const int* modifiers = kIntensityModifiers[tables[sub]];
            int modifier = (index & 1) ? modifiers[1] : modifiers[0];
            if (index & 2)
                modifier = -modifier;
            if (punchThrough && (index & 1) == 0)
                modifier = 0;
            Store(out[y][x], Offset(sub ? second : first, modifier));
        }
}

// T and H modes: four paint colours picked directly by the pixel index.
void DecodePaintColours(uint64_t block, const ETCColour paint[4], bool punchThrough, ETCBlock out)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = PixelIndex(block, x, y);
            if (punchThrough && index == 2)
                StoreTransparent(out[y][x]);
            else
                Store(out[y][x], paint[index]);
        }
}

void DecodeTMode(uint64_t block, bool punchThrough, ETCBlock out)
{
    const ETCColour first{Widen4((Bits(block, 60, 59) << 2) | Bits(block, 57, 56)), Widen4(Bits(block, 55, 52)),
                          Widen4(Bits(block, 51, 48))};
    const ETCColour second{Widen4(Bits(block, 47, 44)), Widen4(Bits(block, 43, 40)), Widen4(Bits(block, 39, 36))};
    const int d = kDistances[(Bits(block, 35, 34) << 1) | Bits(block, 32, 32)];
    const ETCColour paint[4] = {first, Offset(second, d), second, Offset(second, -d)};
    DecodePaintColours(block, paint, punchThrough, out);
}

void DecodeHMode(uint64_t block, bool punchThrough, ETCBlock out)
{
    const ETCColour first{Widen4(Bits(block, 62, 59)), Widen4((Bits(block, 58, 56) << 1) | Bits(block, 52, 52)),
                          Widen4((Bits(block, 51, 51) << 3) | Bits(block, 49, 47))};
    const ETCColour second{Widen4(Bits(block, 46, 43)), Widen4(Bits(block, 42, 39)), Widen4(Bits(block, 38, 35))};
    const auto packed = [](ETCColour c) { return (c.r << 16) | (c.g << 8) | c.b; };
    const int order = packed(first) >= packed(second) ? 1 : 0;
    const int d = kDistances[(Bits(block, 34, 34) << 2) | (Bits(block, 32, 32) << 1) | order];
    const ETCColour paint[4] = {Offset(first, d), Offset(first, -d), Offset(second, d), Offset(second, -d)};
    DecodePaintColours(block, paint, punchThrough, out);
}

void DecodePlanarMode(uint64_t block, ETCBlock out)
{
    const ETCColour origin{Widen6(Bits(block, 62, 57)), Widen7((Bits(block, 56, 56) << 6) | Bits(block, 54, 49)),
                           Widen6((Bits(block, 48, 48) << 5) | (Bits(block, 44, 43) << 3) | Bits(block, 41, 39))};
    const ETCColour horizontal{Widen6((Bits(block, 38, 34) << 1) | Bits(block, 32, 32)), Widen7(Bits(block, 31, 25)),
                               Widen6(Bits(block, 24, 19))};
    const ETCColour vertical{Widen6(Bits(block, 18, 13)), Widen7(Bits(block, 12, 6)), Widen6(Bits(block, 5, 0))};
    const auto channel = [](int o, int h, int v, int x, int y) { return (4 * o + x * (h - o) + y * (v - o) + 2) >> 2; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Store(out[y][x],
                  {channel(origin.r, horizontal.r, vertical.r, x, y), channel(origin.g, horizontal.g, vertical.g, x, y),
                   channel(origin.b, horizontal.b, vertical.b, x, y)});
}

// One 8-byte colour block. With punch-through alpha the individual mode does not exist and bit 33 is
// the opaque flag instead of the differential flag.
void DecodeColourBlock(const uint8_t* bytes, bool punchThroughFormat, ETCBlock out)
{
    const uint64_t block = ReadBigEndian(bytes);
    const bool flag = Bits(block, 33, 33) != 0;
    const bool punchThrough = punchThroughFormat && !flag;
    if (!punchThroughFormat && !flag)
    {
        const ETCColour first{Widen4(Bits(block, 63, 60)), Widen4(Bits(block, 55, 52)), Widen4(Bits(block, 47, 44))};
        const ETCColour second{Widen4(Bits(block, 59, 56)), Widen4(Bits(block, 51, 48)), Widen4(Bits(block, 43, 40))};
        DecodeSubBlocks(block, first, second, false, out);
        return;
    }
    const auto signed3 = [](int v) { return v >= 4 ? v - 8 : v; };
    const int r = Bits(block, 63, 59), g = Bits(block, 55, 51), b = Bits(block, 47, 43);
    const int r2 = r + signed3(Bits(block, 58, 56));
    const int g2 = g + signed3(Bits(block, 50, 48));
    const int b2 = b + signed3(Bits(block, 42, 40));
    if (r2 < 0 || r2 > 31)
        DecodeTMode(block, punchThrough, out);
    else if (g2 < 0 || g2 > 31)
        DecodeHMode(block, punchThrough, out);
    else if (b2 < 0 || b2 > 31)
        DecodePlanarMode(block, out);
    else
        DecodeSubBlocks(block, {Widen5(r), Widen5(g), Widen5(b)}, {Widen5(r2), Widen5(g2), Widen5(b2)}, punchThrough,
                        out);
}

void DecodeAlphaBlock(const uint8_t* bytes, ETCBlock out)
{
    const uint64_t block = ReadBigEndian(bytes);
    const int base = Bits(block, 63, 56);
    const int multiplier = Bits(block, 55, 52);
    const int* modifiers = kAlphaModifiers[Bits(block, 51, 48)];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int k = 4 * x + y;
            out[y][x][3] = Clamp255(base + modifiers[Bits(block, 47 - 3 * k, 45 - 3 * k)] * multiplier);
        }
}

enum class ETCKind
{
    kRGB,
    kRGBA1,
    kRGBA8
};

void DecodeBlocks(ETCKind kind, uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                  int32_t destinationRowPixels, int32_t destinationRows)
{
    const int32_t blocksX = (width + 3) / 4;
    const int32_t blocksY = (height + 3) / 4;
    const int32_t blockBytes = kind == ETCKind::kRGBA8 ? 16 : 8;
    for (int32_t by = 0; by < blocksY; ++by)
        for (int32_t bx = 0; bx < blocksX; ++bx)
        {
            const int32_t columns = std::min(4, destinationRowPixels - 4 * bx);
            const int32_t rows = std::min(4, destinationRows - 4 * by);
            if (columns <= 0 || rows <= 0)
                continue;
            const uint8_t* bytes = source + (int64_t(by) * blocksX + bx) * blockBytes;
            ETCBlock pixels;
            if (kind == ETCKind::kRGBA8)
            {
                DecodeColourBlock(bytes + 8, false, pixels);
                DecodeAlphaBlock(bytes, pixels);
            }
            else
                DecodeColourBlock(bytes, kind == ETCKind::kRGBA1, pixels);
            for (int32_t y = 0; y < rows; ++y)
                std::copy_n(&pixels[y][0][0], columns * 4,
                            destination + ((int64_t(by) * 4 + y) * destinationRowPixels + int64_t(bx) * 4) * 4);
        }
}
} // namespace

void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationRowPixels, int32_t destinationRows)
{
    DecodeBlocks(ETCKind::kRGB, destination, source, width, height, destinationRowPixels, destinationRows);
}

void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationRowPixels, int32_t destinationRows)
{
    DecodeBlocks(ETCKind::kRGBA1, destination, source, width, height, destinationRowPixels, destinationRows);
}

void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationRowPixels, int32_t destinationRows)
{
    DecodeBlocks(ETCKind::kRGBA8, destination, source, width, height, destinationRowPixels, destinationRows);
}
