#pragma once
#include <cstddef>
#include <cstdint>

namespace mtl
{
// Pixel formats by their platform numbers; the ones the engine and the shell use.
enum class PixelFormat : std::uint32_t
{
    kInvalid = 0,
    kRGBA8Unorm = 70,
    kRGBA8Unorm_sRGB = 71,
    kBGRA8Unorm = 80,
    kBGRA8Unorm_sRGB = 81,
    kDepth32Float = 252,
    kStencil8 = 253,
};

// Bytes of one sample; 0 for a format this layer does not know.
std::size_t BytesPerPixel(PixelFormat format);
bool IsColorFormat(PixelFormat format);
bool IsSRGBFormat(PixelFormat format);

// A colour as the shaders see it: linear components 0..1.
struct Color
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
};

// Encodes a colour into one sample of a colour format (sRGB formats store gamma-encoded colour).
void EncodeColor(PixelFormat format, const Color& color, std::uint8_t* sample);
Color DecodeColor(PixelFormat format, const std::uint8_t* sample);
} // namespace mtl
