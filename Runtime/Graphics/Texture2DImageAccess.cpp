#include "Runtime/Graphics/Texture2DImageAccess.h"

#include <cmath>
#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
const char* const kUnsupportedWriteFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";

uint8_t* PixelAt(const ImageView& view, int32_t x, int32_t y)
{
    return view.Row(y) + int64_t(x) * GetBytesPerPixel(view.format);
}

bool IsPositiveBlock(int32_t width, int32_t height, int32_t instanceID)
{
    if (width > 0 && height > 0)
        return true;
    ErrorStringObject("Width and height must be positive", instanceID);
    return false;
}
} // namespace

int32_t AddressImageCoordinate(int32_t coordinate, int32_t size, bool clamp)
{
    if (coordinate >= 0 && coordinate < size)
        return coordinate;
    if (size < 1)
        return 0;
    if (clamp)
        return coordinate < 0 ? 0 : size - 1;
    const int32_t remainder = coordinate % size;
    return remainder < 0 ? remainder + size : remainder;
}

void SetImagePixel(const ImageView& view, int32_t x, int32_t y, bool clamp, const ColorRGBAf& color)
{
    if (view.data == nullptr)
        return;
    SetPixelFromColor(
        PixelAt(view, AddressImageCoordinate(x, view.width, clamp), AddressImageCoordinate(y, view.height, clamp)),
        color, view.format);
}

ColorRGBAf SampleImageBilinear(const ImageView& view, bool clamp, float u, float v)
{
    if (view.data == nullptr)
        return ColorRGBAf(1, 1, 1, 1);
    const float x = u * float(view.width);
    const float y = v * float(view.height);
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const float fx = x - x0;
    const float fy = y - y0;
    const auto texel = [&](float tx, float ty)
    {
        return GetPixelAsColor(PixelAt(view, AddressImageCoordinate(int32_t(tx), view.width, clamp),
                                       AddressImageCoordinate(int32_t(ty), view.height, clamp)),
                               view.format);
    };
    const ColorRGBAf c00 = texel(x0, y0);
    const ColorRGBAf c10 = texel(x0 + 1, y0);
    const ColorRGBAf c01 = texel(x0, y0 + 1);
    const ColorRGBAf c11 = texel(x0 + 1, y0 + 1);
    const auto mix = [](const ColorRGBAf& a, const ColorRGBAf& b, float t)
    {
        return ColorRGBAf(a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t,
                          a.a * (1 - t) + b.a * t);
    };
    return mix(mix(c00, c10, fx), mix(c01, c11, fx), fy);
}

bool WriteImageBlock(const ImageView& view, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                     int32_t colorCount, const ColorRGBAf* colors, int32_t instanceID)
{
    if (IsCompressedTextureFormat(view.format) || view.data == nullptr)
    {
        ErrorStringObject(kUnsupportedWriteFormat, instanceID);
        return false;
    }
    if (!IsPositiveBlock(blockWidth, blockHeight, instanceID))
        return false;
    if (int64_t(colorCount) < int64_t(blockWidth) * blockHeight || colors == nullptr)
    {
        ErrorStringObject("Array size must be at least width*height", instanceID);
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + blockWidth > view.width || int64_t(y) + blockHeight > view.height)
    {
        ErrorStringObject("Texture rectangle is out of bounds", instanceID);
        return false;
    }
    for (int32_t row = 0; row < blockHeight; row++)
        for (int32_t column = 0; column < blockWidth; column++)
            SetPixelFromColor(PixelAt(view, x + column, y + row), colors[int64_t(row) * blockWidth + column],
                              view.format);
    return true;
}

bool ReadImageBlock(const ImageView& view, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                    ColorRGBAf* colors, int32_t instanceID)
{
    if (!IsPositiveBlock(blockWidth, blockHeight, instanceID))
        return false;
    // Each violated bound overwrites the message of the one before it.
    char message[255] = {};
    if (x < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", y);
    if (int64_t(x) + blockWidth > view.width)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth,
                      view.width);
    if (int64_t(y) + blockHeight > view.height)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight,
                      view.height);
    if (message[0] != '\0')
    {
        ErrorStringObject(message, instanceID);
        return false;
    }
    if (view.data == nullptr)
    {
        ErrorStringObject(kUnsupportedPixelReadMessage, instanceID);
        return false;
    }
    for (int32_t row = 0; row < blockHeight; row++)
        for (int32_t column = 0; column < blockWidth; column++)
            colors[int64_t(row) * blockWidth + column] =
                GetPixelAsColor(PixelAt(view, x + column, y + row), view.format);
    return true;
}

void BuildMipMaps(SharedTextureData& data, int32_t image)
{
    if (data.GetWidth() == 0 || data.GetHeight() == 0)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Invalid width (%d) or height (%d) used for creating mipmaps.",
                      data.GetWidth(), data.GetHeight());
        WarningString(message);
        return;
    }
    for (int32_t level = 0; level + 1 < data.GetMipCount(); level++)
    {
        ImageView source;
        ImageView destination;
        if (!data.GetImageView(source, image, level) || !data.GetImageView(destination, image, level + 1))
            return;
        BlitImagePixels(source, destination, kBlitFilterBilinear);
    }
}
