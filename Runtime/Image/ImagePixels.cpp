#include "Runtime/Image/ImagePixels.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Image/DecodeBlockRegion.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr ColorRGBAf kWhite(1.0f, 1.0f, 1.0f, 1.0f);

ColorRGBAf ColorFromBytes(const uint8_t* p)
{
    return ColorRGBAf(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

ColorRGBAf Blend(const ColorRGBAf& a, const ColorRGBAf& b, float t)
{
    const float s = 1.0f - t;
    return ColorRGBAf(a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t);
}

const uint8_t* PixelAddress(const uint8_t* data, int32_t width, TextureFormat format, int32_t x, int32_t y)
{
    const int64_t bytes = GetBytesPerPixel(format);
    return data + (int64_t(y) * width + x) * bytes;
}

// Checks every bound in turn so that the last one violated is the one reported.
bool CheckReadRectangle(int32_t width, int32_t height, int32_t x, int32_t y, int32_t rectWidth, int32_t rectHeight)
{
    if (rectWidth <= 0 || rectHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    char message[255];
    message[0] = 0;
    if (x < 0)
        FormatToBuffer(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        FormatToBuffer(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", y);
    if (int64_t(x) + rectWidth > width)
        FormatToBuffer(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", x, rectWidth,
                       width);
    if (int64_t(y) + rectHeight > height)
        FormatToBuffer(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", y, rectHeight,
                       height);
    if (message[0] == 0)
        return true;
    ErrorString(message);
    return false;
}

bool UsesBlockDecode(TextureFormat format, int32_t width, int32_t height, int32_t x, int32_t y, int32_t rectWidth,
                     int32_t rectHeight)
{
    return IsBlockRegionDecodable(format) ||
           (IsPVRTCTextureFormat(format) && x == 0 && y == 0 && rectWidth == width && rectHeight == height);
}

// Every pixel of the rectangle through one reader, row by row; the reader is chosen once per call.
template <typename Out, typename Reader>
void ReadRectangle(const uint8_t* data, int32_t width, TextureFormat format, int32_t x, int32_t y, int32_t rectWidth,
                   int32_t rectHeight, Out* out, Reader read)
{
    const int32_t bytes = GetBytesPerPixel(format);
    for (int32_t row = 0; row < rectHeight; ++row)
    {
        const uint8_t* pixel = PixelAddress(data, width, format, x, y + row);
        for (int32_t column = 0; column < rectWidth; ++column, pixel += bytes)
            *out++ = read(pixel);
    }
}

template <typename Out, typename FromBytes>
bool ReadDecodedRectangle(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x,
                          int32_t y, int32_t rectWidth, int32_t rectHeight, Out* out, FromBytes convert)
{
    const DecodedBlockRegion region = DecodeBlockRegion(data, width, height, format, x, y, rectWidth, rectHeight);
    if (!region.IsValid())
        return false;
    for (int32_t row = 0; row < rectHeight; ++row)
    {
        const uint8_t* pixel = region.Pixel(x, y + row);
        for (int32_t column = 0; column < rectWidth; ++column, pixel += 4)
            *out++ = convert(pixel);
    }
    return true;
}

bool IsDirectlyReadable(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

bool IsWritable(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565:
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}
} // namespace

int32_t AddressImagePixel(int32_t value, int32_t size, bool clamp)
{
    if (value >= 0 && value < size)
        return value;
    if (size < 1)
        return 0;
    if (clamp)
        return value < 0 ? 0 : size - 1;
    int64_t wrapped = value;
    if (wrapped < 0)
        wrapped += (1 - wrapped / size) * size;
    return int32_t(wrapped % size);
}

ColorRGBAf GetImagePixel(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                         int32_t x, int32_t y)
{
    x = AddressImagePixel(x, width, clamp);
    y = AddressImagePixel(y, height, clamp);
    if (IsBlockRegionDecodable(format))
    {
        const DecodedBlockRegion region = DecodeBlockRegion(data, width, height, format, x, y, 1, 1);
        return region.IsValid() ? ColorFromBytes(region.Pixel(x, y)) : kWhite;
    }
    if (IsSupportedImageFormat(format))
        return data != nullptr && width > 0 && height > 0
                   ? GetPixelAsColor(PixelAddress(data, width, format, x, y), format)
                   : kWhite;
    ErrorString(kUnsupportedPixelReadMessage);
    return kWhite;
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                                 float u, float v)
{
    if (!IsBlockRegionDecodable(format) && !IsSupportedImageFormat(format))
    {
        ErrorString(kUnsupportedPixelReadMessage);
        return kWhite;
    }
    const float fx = float(width) * u, fy = float(height) * v;
    const float floorX = std::floor(fx), floorY = std::floor(fy);
    const int32_t x0 = int32_t(floorX), y0 = int32_t(floorY);
    const float tx = fx - floorX, ty = fy - floorY;
    ColorRGBAf s[4]; // (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)
    const bool inside = x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height;
    if (!(IsBlockRegionDecodable(format) && inside && GetImagePixels(data, width, height, format, x0, y0, 2, 2, s)))
    {
        for (int32_t i = 0; i < 4; ++i)
            s[i] = GetImagePixel(data, width, height, format, clamp, x0 + (i & 1), y0 + (i >> 1));
    }
    return Blend(Blend(s[0], s[1], tx), Blend(s[2], s[3], tx), ty);
}

bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t rectWidth, int32_t rectHeight, ColorRGBAf* colors)
{
    if (!CheckReadRectangle(width, height, x, y, rectWidth, rectHeight))
        return false;
    if (UsesBlockDecode(format, width, height, x, y, rectWidth, rectHeight))
        return ReadDecodedRectangle(data, width, height, format, x, y, rectWidth, rectHeight, colors, ColorFromBytes);
    if (!IsDirectlyReadable(format) || data == nullptr)
    {
        ErrorString(kUnsupportedPixelReadMessage);
        return false;
    }
    const auto read = [&](auto reader)
    { ReadRectangle(data, width, format, x, y, rectWidth, rectHeight, colors, reader); };
    switch (format)
    {
    case kTexFormatAlpha8:
        read([](const uint8_t* p) { return ColorRGBAf(1.0f, 1.0f, 1.0f, p[0] / 255.0f); });
        break;
    case kTexFormatRGB24:
        read([](const uint8_t* p) { return ColorRGBAf(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f); });
        break;
    case kTexFormatRGBA32:
        read(ColorFromBytes);
        break;
    case kTexFormatARGB32:
        read([](const uint8_t* p) { return ColorRGBAf(p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f, p[0] / 255.0f); });
        break;
    case kTexFormatBGRA32:
        read([](const uint8_t* p) { return ColorRGBAf(p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f); });
        break;
    case kTexFormatRGBAFloat:
        read(
            [](const uint8_t* p)
            {
                ColorRGBAf c;
                std::memcpy(&c, p, sizeof(c));
                return c;
            });
        break;
    default: // RGB565 and RGBAHalf
        read([format](const uint8_t* p) { return GetPixelAsColor(p, format); });
        break;
    }
    return true;
}

bool GetImagePixels32(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                      int32_t rectWidth, int32_t rectHeight, ColorRGBA32* colors)
{
    if (!CheckReadRectangle(width, height, x, y, rectWidth, rectHeight))
        return false;
    if (UsesBlockDecode(format, width, height, x, y, rectWidth, rectHeight))
        return ReadDecodedRectangle(data, width, height, format, x, y, rectWidth, rectHeight, colors,
                                    [](const uint8_t* p) { return ColorRGBA32(p[0], p[1], p[2], p[3]); });
    if (!IsDirectlyReadable(format) || data == nullptr)
    {
        ErrorString(kUnsupportedPixelReadMessage);
        return false;
    }
    const auto read = [&](auto reader)
    { ReadRectangle(data, width, format, x, y, rectWidth, rectHeight, colors, reader); };
    switch (format)
    {
    case kTexFormatAlpha8:
        read([](const uint8_t* p) { return ColorRGBA32(255, 255, 255, p[0]); });
        break;
    case kTexFormatRGB24:
        read([](const uint8_t* p) { return ColorRGBA32(p[0], p[1], p[2], 255); });
        break;
    case kTexFormatRGBA32:
        read([](const uint8_t* p) { return ColorRGBA32(p[0], p[1], p[2], p[3]); });
        break;
    case kTexFormatARGB32:
        read([](const uint8_t* p) { return ColorRGBA32(p[1], p[2], p[3], p[0]); });
        break;
    case kTexFormatBGRA32:
        read([](const uint8_t* p) { return ColorRGBA32(p[2], p[1], p[0], p[3]); });
        break;
    default: // RGB565, RGBAHalf and RGBAFloat
        read([format](const uint8_t* p) { return GetPixelAsColor32(p, format); });
        break;
    }
    return true;
}

bool SetImagePixels(uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t rectWidth, int32_t rectHeight, int32_t colorCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedPixelStoreMessage);
        return false;
    }
    if (rectWidth <= 0 || rectHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (colors == nullptr || colorCount < int64_t(rectWidth) * rectHeight)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + rectWidth > width || int64_t(y) + rectHeight > height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritable(format) || data == nullptr)
    {
        ErrorString(kUnsupportedPixelStoreMessage);
        return false;
    }
    const int32_t bytes = GetBytesPerPixel(format);
    for (int32_t row = 0; row < rectHeight; ++row)
    {
        uint8_t* pixel = data + (int64_t(y + row) * width + x) * bytes;
        for (int32_t column = 0; column < rectWidth; ++column, pixel += bytes)
            SetPixelFromColor(pixel, *colors++, format);
    }
    return true;
}
