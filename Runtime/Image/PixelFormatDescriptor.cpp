#include "Runtime/Image/PixelFormatDescriptor.h"

#include "Runtime/GfxDevice/TextureFormat.h"

namespace
{
using C = PixelFormatDescriptor::Channel;
constexpr C kNo = {0, 0, 0};
constexpr C B(uint32_t bits, uint32_t shift)
{
    return {bits, shift, ((1u << bits) - 1u) << shift};
}
constexpr C I(uint32_t index)
{
    return {1, index, 1u << index};
}
constexpr PixelFormatDescriptor Integer(uint32_t bytes, C a, C r, C g, C b)
{
    return {1, 0, 0, bytes, kNo, a, r, g, b};
}
constexpr PixelFormatDescriptor Float(uint32_t bytes, C a, C r, C g, C b)
{
    return {0, 1, 0, bytes, kNo, a, r, g, b};
}
constexpr PixelFormatDescriptor Half(uint32_t bytes, C a, C r, C g, C b)
{
    return {0, 0, 1, bytes, kNo, a, r, g, b};
}

constexpr PixelFormatDescriptor kRGBA32 = Integer(4, B(8, 24), B(8, 0), B(8, 8), B(8, 16));
} // namespace

const PixelFormatDescriptor& GetPixelFormatDescriptor(int32_t format)
{
    static constexpr PixelFormatDescriptor kAlpha8 = Integer(1, B(8, 0), kNo, kNo, kNo);
    static constexpr PixelFormatDescriptor kARGB4444 = Integer(2, B(4, 12), B(4, 8), B(4, 4), B(4, 0));
    static constexpr PixelFormatDescriptor kRGB24 = Integer(3, kNo, B(8, 0), B(8, 8), B(8, 16));
    static constexpr PixelFormatDescriptor kARGB32 = Integer(4, B(8, 0), B(8, 8), B(8, 16), B(8, 24));
    static constexpr PixelFormatDescriptor kRGB565 = Integer(2, kNo, B(5, 11), B(6, 5), B(5, 0));
    static constexpr PixelFormatDescriptor kBGR24 = Integer(3, kNo, B(8, 16), B(8, 8), B(8, 0));
    static constexpr PixelFormatDescriptor kRGBA4444 = Integer(2, B(4, 0), B(4, 12), B(4, 8), B(4, 4));
    static constexpr PixelFormatDescriptor kBGRA32 = Integer(4, B(8, 24), B(8, 16), B(8, 8), B(8, 0));
    static constexpr PixelFormatDescriptor kABGR32 = Integer(4, B(8, 0), B(8, 24), B(8, 16), B(8, 8));
    static constexpr PixelFormatDescriptor kRHalf = Half(2, kNo, I(0), kNo, kNo);
    static constexpr PixelFormatDescriptor kRGHalf = Half(4, kNo, I(0), I(1), kNo);
    static constexpr PixelFormatDescriptor kRGBAHalf = Half(8, I(3), I(0), I(1), I(2));
    static constexpr PixelFormatDescriptor kRFloat = Float(4, kNo, I(0), kNo, kNo);
    static constexpr PixelFormatDescriptor kRGFloat = Float(8, kNo, I(0), I(1), kNo);
    static constexpr PixelFormatDescriptor kRGBFloat = Float(12, kNo, I(0), I(1), I(2));
    static constexpr PixelFormatDescriptor kRGBAFloat = Float(16, I(3), I(0), I(1), I(2));
    static constexpr PixelFormatDescriptor kARGBFloat = Float(16, I(0), I(1), I(2), I(3));
    static constexpr PixelFormatDescriptor kDefault = kRGBA32;
    switch (format)
    {
    case kTexFormatAlpha8:
        return kAlpha8;
    case kTexFormatARGB4444:
        return kARGB4444;
    case kTexFormatRGB24:
        return kRGB24;
    case kTexFormatARGB32:
        return kARGB32;
    case kTexFormatARGBFloat:
        return kARGBFloat;
    case kTexFormatRGB565:
        return kRGB565;
    case kTexFormatBGR24:
        return kBGR24;
    case kTexFormatRGBA4444:
        return kRGBA4444;
    case kTexFormatBGRA32:
        return kBGRA32;
    case kTexFormatRHalf:
        return kRHalf;
    case kTexFormatRGHalf:
        return kRGHalf;
    case kTexFormatRGBAHalf:
        return kRGBAHalf;
    case kTexFormatRFloat:
        return kRFloat;
    case kTexFormatRGFloat:
        return kRGFloat;
    case kTexFormatRGBAFloat:
        return kRGBAFloat;
    case kTexFormatRGBFloat:
        return kRGBFloat;
    case kTexFormatABGR32:
        return kABGR32;
    default:
        return kDefault;
    }
}
