#include "Runtime/Image/TextureFormatUtilities.h"

#include <algorithm>
#include <bit>

#include "Runtime/GfxDevice/TextureFormatTable.h"

namespace
{
bool HasFlag(TextureFormat format, uint8_t flag)
{
    return (GetTextureFormatInfo(format).flags & flag) != 0;
}
} // namespace

bool IsValidTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatValid);
}

int32_t GetBytesPerPixel(TextureFormat format)
{
    return format == kTexFormatABGR32 ? 4 : GetTextureFormatInfo(format).bytesPerPixel;
}

int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format)
{
    return static_cast<int64_t>(width) * GetBytesPerPixel(format);
}

bool IsSupportedImageFormat(TextureFormat format)
{
    return GetBytesPerPixel(format) != 0;
}

bool IsHalfFloatTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatHalf);
}

bool IsFloatTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatFloat);
}

bool IsHDRTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatHDR);
}

bool HasAlphaTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatHasAlpha);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return HasFlag(format, kFormatCompressed);
}

int32_t GetTextureFormatBlockSize(TextureFormat format)
{
    return GetTextureFormatInfo(format).blockSize;
}

int32_t GetTextureFormatPaddingBytes(TextureFormat format)
{
    return IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
}

bool IsPVRTCTextureFormat(TextureFormat format)
{
    return format >= kTexFormatPVRTCRGB2 && format <= kTexFormatPVRTCRGBA4;
}

bool IsASTCTextureFormat(TextureFormat format)
{
    return format >= kTexFormatASTCRGB4x4 && format <= kTexFormatASTCRGBA12x12;
}

int32_t ASTCBlockEdge(TextureFormat format)
{
    return IsASTCTextureFormat(format) ? GetTextureFormatInfo(format).blockEdge : 0;
}

int64_t ComputeImageSize(int32_t width, int32_t height, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    const TextureFormatInfo& info = GetTextureFormatInfo(format);
    switch (info.sizeRule)
    {
    case kSizePixels:
        return int64_t(info.bytesPerPixel) * width * height;
    case kSizeBlocks:
        return int64_t((width + info.blockEdge - 1) / info.blockEdge) *
               ((height + info.blockEdge - 1) / info.blockEdge) * info.blockBytes;
    case kSizeBitsOverMinimum:
        return (int64_t(std::max<int32_t>(width, info.minWidth)) * std::max<int32_t>(height, info.minHeight) *
                    info.bits +
                7) /
               8;
    case kSizeNone:
        break;
    }
    return 0;
}

int32_t ComputeMipCount(int32_t width, int32_t height, int32_t depth)
{
    const uint32_t largest = std::max({uint32_t(width), uint32_t(height), uint32_t(depth)});
    return largest == 0 ? 0 : std::bit_width(largest);
}

int64_t ComputeMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t mipCount)
{
    // Halving would lift an empty edge to 1 and count levels of an image that does not exist.
    if (width == 0 || height == 0)
        return 0;
    int64_t total = 0;
    for (int32_t m = 0; m < std::min(mipCount, 31); ++m)
        total += ComputeImageSize(std::max(1, width >> m), std::max(1, height >> m), format);
    return total;
}

int64_t ComputeFullMipChainSize(int32_t width, int32_t height, TextureFormat format)
{
    return ComputeMipChainSize(width, height, format, ComputeMipCount(width, height, 1));
}

int32_t GetMinimumCompressedLevelSize(TextureFormat format)
{
    return GetTextureFormatInfo(format).minimumLevelSize;
}
