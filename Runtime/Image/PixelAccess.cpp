#include "Runtime/Image/PixelAccess.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Math/HalfPrecisionTables.h"

const char* const kUnsupportedPixelStoreMessage =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
const char* const kUnsupportedPixelReadMessage = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, "
                                                 "RGB24, Alpha8, RGBAFloat, RGBAHalf or one of supported compressed "
                                                 "formats.";

namespace pixelaccessdetail
{
// 16-bit words are little-endian in memory whatever the host's order.
void StoreWord(uint8_t* pixel, uint32_t word)
{
    pixel[0] = static_cast<uint8_t>(word);
    pixel[1] = static_cast<uint8_t>(word >> 8);
}

uint32_t LoadWord(const uint8_t* pixel)
{
    return static_cast<uint32_t>(pixel[0]) | (static_cast<uint32_t>(pixel[1]) << 8);
}

void StoreFloats(uint8_t* pixel, const float* values, int count)
{
    std::memcpy(pixel, values, sizeof(float) * count);
}

float LoadFloat(const uint8_t* pixel, int index)
{
    float value;
    std::memcpy(&value, pixel + index * sizeof(float), sizeof(value));
    return value;
}

void StoreHalves(uint8_t* pixel, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        StoreWord(pixel + 2 * i, FloatToHalfByTable(values[i]));
}

float LoadHalf(const uint8_t* pixel, int index)
{
    return HalfToFloat(static_cast<uint16_t>(LoadWord(pixel + 2 * index)));
}

// A NaN fails the first comparison and becomes 0.
float Clamp01(float value)
{
    const float low = value > 0.0f ? value : 0.0f;
    return low < 1.0f ? low : 1.0f;
}

uint32_t Quantise(float clampedChannel, float scale)
{
    return static_cast<uint32_t>(clampedChannel * scale + 0.5f);
}

// The float and half layouts that hold their channels from red on: how many, and whether as halves.
// None for other formats.
struct ChannelLayout
{
    int count = 0;
    bool half = false;
};

ChannelLayout ChannelLayoutOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRHalf:
        return {1, true};
    case kTexFormatRGHalf:
        return {2, true};
    case kTexFormatRGBAHalf:
        return {4, true};
    case kTexFormatRFloat:
        return {1, false};
    case kTexFormatRGFloat:
        return {2, false};
    case kTexFormatRGBFloat:
        return {3, false};
    case kTexFormatRGBAFloat:
        return {4, false};
    default:
        return {};
    }
}

// The float and half stores, on channels already clamped or deliberately not.
bool StoreFloatFormat(uint8_t* pixel, const ColorRGBAf& c, TextureFormat format)
{
    if (format == kTexFormatARGBFloat)
    {
        const float argb[4] = {c.a, c.r, c.g, c.b};
        StoreFloats(pixel, argb, 4);
        return true;
    }
    const ChannelLayout layout = ChannelLayoutOf(format);
    if (layout.count == 0)
        return false;
    const float rgba[4] = {c.r, c.g, c.b, c.a};
    if (layout.half)
        StoreHalves(pixel, rgba, layout.count);
    else
        StoreFloats(pixel, rgba, layout.count);
    return true;
}

// Channels the layout does not hold read as 1.
ColorRGBAf LoadFloatFormat(const uint8_t* pixel, ChannelLayout layout)
{
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < layout.count; ++i)
        rgba[i] = layout.half ? LoadHalf(pixel, i) : LoadFloat(pixel, i);
    return ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]);
}
} // namespace pixelaccessdetail

void SetPixelFromColor32(uint8_t* pixel, ColorRGBA32 c, TextureFormat format)
{
    using namespace pixelaccessdetail;
    switch (format)
    {
    case kTexFormatAlpha8:
        pixel[0] = c.a;
        return;
    case kTexFormatARGB4444:
        StoreWord(pixel, ((c.a >> 4) << 12) | ((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
        return;
    case kTexFormatRGB24:
        pixel[0] = c.r, pixel[1] = c.g, pixel[2] = c.b;
        return;
    case kTexFormatRGBA32:
        pixel[0] = c.r, pixel[1] = c.g, pixel[2] = c.b, pixel[3] = c.a;
        return;
    case kTexFormatARGB32:
        pixel[0] = c.a, pixel[1] = c.r, pixel[2] = c.g, pixel[3] = c.b;
        return;
    case kTexFormatRGB565:
        StoreWord(pixel, ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
        return;
    case kTexFormatBGR24:
        pixel[0] = c.b, pixel[1] = c.g, pixel[2] = c.r;
        return;
    case kTexFormatRGBA4444:
        StoreWord(pixel, ((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
        return;
    case kTexFormatBGRA32:
        pixel[0] = c.b, pixel[1] = c.g, pixel[2] = c.r, pixel[3] = c.a;
        return;
    case kTexFormatABGR32:
        pixel[0] = c.a, pixel[1] = c.b, pixel[2] = c.g, pixel[3] = c.r;
        return;
    default:
        break;
    }
    const ColorRGBAf scaled(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    if (!StoreFloatFormat(pixel, scaled, format))
        ErrorString(kUnsupportedPixelStoreMessage);
}

void SetPixelFromColor(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format)
{
    using namespace pixelaccessdetail;
    const ColorRGBAf c(Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a));
    switch (format)
    {
    case kTexFormatAlpha8:
        pixel[0] = static_cast<uint8_t>(Quantise(c.a, 255.0f));
        return;
    case kTexFormatARGB4444:
        StoreWord(pixel, (Quantise(c.a, 15.0f) << 12) | (Quantise(c.r, 15.0f) << 8) | (Quantise(c.g, 15.0f) << 4) |
                             Quantise(c.b, 15.0f));
        return;
    case kTexFormatRGBA4444:
        StoreWord(pixel, (Quantise(c.r, 15.0f) << 12) | (Quantise(c.g, 15.0f) << 8) | (Quantise(c.b, 15.0f) << 4) |
                             Quantise(c.a, 15.0f));
        return;
    case kTexFormatRGB565:
        StoreWord(pixel, (Quantise(c.r, 31.0f) << 11) | (Quantise(c.g, 63.0f) << 5) | Quantise(c.b, 31.0f));
        return;
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
    case kTexFormatBGRA32:
    case kTexFormatABGR32:
        SetPixelFromColor32(pixel, ColorRGBA32FromColorRGBAf(c), format);
        return;
    default:
        break;
    }
    if (!StoreFloatFormat(pixel, c, format))
        ErrorString(kUnsupportedPixelStoreMessage);
}

void SetPixelFromColorUnclamped(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format)
{
    if (!pixelaccessdetail::StoreFloatFormat(pixel, color, format))
        SetPixelFromColor(pixel, color, format);
}

ColorRGBA32 GetPixelAsColor32(const uint8_t* pixel, TextureFormat format)
{
    using namespace pixelaccessdetail;
    switch (format)
    {
    case kTexFormatAlpha8:
        return ColorRGBA32(255, 255, 255, pixel[0]);
    case kTexFormatARGB4444:
    {
        const uint32_t w = LoadWord(pixel);
        return ColorRGBA32(((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17, ((w >> 12) & 15) * 17);
    }
    case kTexFormatRGBA4444:
    {
        const uint32_t w = LoadWord(pixel);
        return ColorRGBA32(((w >> 12) & 15) * 17, ((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17);
    }
    case kTexFormatRGB24:
        return ColorRGBA32(pixel[0], pixel[1], pixel[2], 255);
    case kTexFormatRGBA32:
        return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
    case kTexFormatARGB32:
        return ColorRGBA32(pixel[1], pixel[2], pixel[3], pixel[0]);
    case kTexFormatRGB565:
    {
        const uint32_t w = LoadWord(pixel);
        const uint32_t r = (w >> 11) & 31, g = (w >> 5) & 63, b = w & 31;
        return ColorRGBA32((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255);
    }
    case kTexFormatBGR24:
        return ColorRGBA32(pixel[2], pixel[1], pixel[0], 255);
    case kTexFormatBGRA32:
        return ColorRGBA32(pixel[2], pixel[1], pixel[0], pixel[3]);
    case kTexFormatABGR32:
        return ColorRGBA32(pixel[3], pixel[2], pixel[1], pixel[0]);
    case kTexFormatARGBFloat:
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBAFloat:
    case kTexFormatRGBFloat:
        return ColorRGBA32FromColorRGBAf(GetPixelAsColor(pixel, format));
    default:
        ErrorString(kUnsupportedPixelReadMessage);
        return ColorRGBA32(255, 255, 255, 255);
    }
}

ColorRGBAf GetPixelAsColor(const uint8_t* pixel, TextureFormat format)
{
    using namespace pixelaccessdetail;
    switch (format)
    {
    case kTexFormatARGB4444:
    {
        const uint32_t w = LoadWord(pixel);
        return ColorRGBAf(((w >> 8) & 15) / 15.0f, ((w >> 4) & 15) / 15.0f, (w & 15) / 15.0f, ((w >> 12) & 15) / 15.0f);
    }
    case kTexFormatRGBA4444:
    {
        const uint32_t w = LoadWord(pixel);
        return ColorRGBAf(((w >> 12) & 15) / 15.0f, ((w >> 8) & 15) / 15.0f, ((w >> 4) & 15) / 15.0f, (w & 15) / 15.0f);
    }
    case kTexFormatRGB565:
    {
        const uint32_t w = LoadWord(pixel);
        return ColorRGBAf(((w >> 11) & 31) / 31.0f, ((w >> 5) & 63) / 63.0f, (w & 31) / 31.0f, 1.0f);
    }
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
    case kTexFormatBGRA32:
    case kTexFormatABGR32:
    {
        const ColorRGBA32 c = GetPixelAsColor32(pixel, format);
        return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    }
    case kTexFormatARGBFloat:
        return ColorRGBAf(LoadFloat(pixel, 1), LoadFloat(pixel, 2), LoadFloat(pixel, 3), LoadFloat(pixel, 0));
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBFloat:
    case kTexFormatRGBAFloat:
        return LoadFloatFormat(pixel, ChannelLayoutOf(format));
    default:
        ErrorString(kUnsupportedPixelReadMessage);
        return ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    }
}
