#pragma once
#include <cstddef>
#include <cstdint>

namespace mtl
{
// Pixel formats by their platform numbers; the ones the engine and the shell use.
enum class PixelFormat : std::uint32_t
{
    kInvalid = 0,
    kA8Unorm = 1,
    kR8Unorm = 10,
    kR8Unorm_sRGB = 11,
    kR16Unorm = 20,
    kR16Float = 25,
    kB5G6R5Unorm = 40,
    kA1BGR5Unorm = 41,
    kABGR4Unorm = 42,
    kR32Uint = 53,
    kR32Float = 55,
    kRG16Float = 65,
    kRGBA8Unorm = 70,
    kRGBA8Unorm_sRGB = 71,
    kBGRA8Unorm = 80,
    kBGRA8Unorm_sRGB = 81,
    kRGB10A2Unorm = 90,
    kRG11B10Float = 92,
    kRG32Uint = 103,
    kRG32Float = 105,
    kRGBA16Float = 115,
    kRGBA32Uint = 123,
    kRGBA32Float = 125,
    kDepth32Float = 252,
    kStencil8 = 253,
};

// Bytes of one sample; 0 for a format this layer does not know. Only the 8-bit RGBA and BGRA formats
// are colour formats the "GPU" shades; the others hold memory that blits, uploads and reads move.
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
