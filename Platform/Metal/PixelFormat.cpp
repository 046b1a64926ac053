#include "Platform/Metal/PixelFormat.h"

#include <algorithm>
#include <cmath>

namespace mtl
{
namespace
{
double LinearToSRGB(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double SRGBToLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t ToUnorm8(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

bool IsBGRA(PixelFormat format)
{
    return format == PixelFormat::kBGRA8Unorm || format == PixelFormat::kBGRA8Unorm_sRGB;
}
} // namespace

std::size_t BytesPerPixel(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::kA8Unorm:
    case PixelFormat::kR8Unorm:
    case PixelFormat::kR8Unorm_sRGB:
    case PixelFormat::kStencil8:
        return 1;
    case PixelFormat::kR16Unorm:
    case PixelFormat::kR16Float:
    case PixelFormat::kB5G6R5Unorm:
    case PixelFormat::kA1BGR5Unorm:
    case PixelFormat::kABGR4Unorm:
        return 2;
    case PixelFormat::kR32Uint:
    case PixelFormat::kR32Float:
    case PixelFormat::kRG16Float:
    case PixelFormat::kRGBA8Unorm:
    case PixelFormat::kRGBA8Unorm_sRGB:
    case PixelFormat::kBGRA8Unorm:
    case PixelFormat::kBGRA8Unorm_sRGB:
    case PixelFormat::kRGB10A2Unorm:
    case PixelFormat::kRG11B10Float:
    case PixelFormat::kDepth32Float:
        return 4;
    case PixelFormat::kRG32Uint:
    case PixelFormat::kRG32Float:
    case PixelFormat::kRGBA16Float:
        return 8;
    case PixelFormat::kRGBA32Uint:
    case PixelFormat::kRGBA32Float:
        return 16;
    default:
        return 0;
    }
}

bool IsColorFormat(PixelFormat format)
{
    return format == PixelFormat::kRGBA8Unorm || format == PixelFormat::kRGBA8Unorm_sRGB || IsBGRA(format);
}

bool IsSRGBFormat(PixelFormat format)
{
    return format == PixelFormat::kRGBA8Unorm_sRGB || format == PixelFormat::kBGRA8Unorm_sRGB;
}

void EncodeColor(PixelFormat format, const Color& color, std::uint8_t* sample)
{
    const bool srgb = IsSRGBFormat(format);
    const double r = srgb ? LinearToSRGB(std::clamp(color.red, 0.0, 1.0)) : color.red;
    const double g = srgb ? LinearToSRGB(std::clamp(color.green, 0.0, 1.0)) : color.green;
    const double b = srgb ? LinearToSRGB(std::clamp(color.blue, 0.0, 1.0)) : color.blue;
    sample[0] = ToUnorm8(IsBGRA(format) ? b : r);
    sample[1] = ToUnorm8(g);
    sample[2] = ToUnorm8(IsBGRA(format) ? r : b);
    sample[3] = ToUnorm8(color.alpha);
}

Color DecodeColor(PixelFormat format, const std::uint8_t* sample)
{
    const double first = sample[0] / 255.0;
    const double third = sample[2] / 255.0;
    Color color{IsBGRA(format) ? third : first, sample[1] / 255.0, IsBGRA(format) ? first : third, sample[3] / 255.0};
    if (IsSRGBFormat(format))
    {
        color.red = SRGBToLinear(color.red);
        color.green = SRGBToLinear(color.green);
        color.blue = SRGBToLinear(color.blue);
    }
    return color;
}
} // namespace mtl
