#include "Runtime/Image/TextureFormatUtilities.h"

#include <algorithm>

namespace
{
struct BlockSize
{
    int32_t width;
    int32_t height;
    int32_t bytes;
};

// The block layout of a compressed format; bytes 0 for crunched data, whose size is its own.
BlockSize BlockOf(TextureFormat format)
{
    if (format == kTexFormatDXT1Crunched || format == kTexFormatDXT5Crunched)
        return {1, 1, 0};
    if (format >= kTexFormatPVRTCRGB2 && format <= kTexFormatPVRTCRGBA4)
    {
        // 2 bits per pixel in 16x8 footprints, 4 bits in 8x8 ones; 32 bytes each.
        const bool twoBits = format == kTexFormatPVRTCRGB2 || format == kTexFormatPVRTCRGBA2;
        return {twoBits ? 16 : 8, 8, 32};
    }
    if (IsASTCTextureFormat(format))
    {
        const int32_t side = ASTCBlockEdge(format);
        return {side, side, 16};
    }
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatBC4:
    case kTexFormatETCRGB4:
    case kTexFormatATCRGB4:
    case kTexFormatEACR:
    case kTexFormatEACRSigned:
    case kTexFormatETC2RGB:
    case kTexFormatETC2RGBA1:
        return {4, 4, 8};
    default:
        return {4, 4, 16};
    }
}
} // namespace

int32_t GetBytesFromTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case kTexFormatR16:
    case kTexFormatRGBA4444:
    case kTexFormatRHalf:
    case kTexFormatPacked16:
        return 2;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32:
    case kTexFormatRGHalf:
    case kTexFormatRFloat:
    case kTexFormatABGR32:
        return 4;
    case kTexFormatRGBAHalf:
    case kTexFormatRGFloat:
        return 8;
    case kTexFormatRGBFloat:
        return 12;
    case kTexFormatARGBFloat:
    case kTexFormatRGBAFloat:
        return 16;
    default:
        return 0;
    }
}

int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format)
{
    return static_cast<int64_t>(width) * GetBytesFromTextureFormat(format);
}

bool IsSupportedImageFormat(TextureFormat format)
{
    return GetBytesFromTextureFormat(format) != 0;
}

bool IsHalfFormat(TextureFormat format)
{
    return format == kTexFormatRHalf || format == kTexFormatRGHalf || format == kTexFormatRGBAHalf;
}

bool IsFloatFormat(TextureFormat format)
{
    return format == kTexFormatARGBFloat || format == kTexFormatRFloat || format == kTexFormatRGFloat ||
           format == kTexFormatRGBAFloat || format == kTexFormatRGBFloat;
}

bool HasAlphaTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatARGB4444:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGBA4444:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
    case kTexFormatABGR32:
        return true;
    default:
        return false;
    }
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatBC6H && format <= kTexFormatATCRGBA8) ||
           (format >= kTexFormatEACR && format <= kTexFormatASTCRGBA12x12);
}

bool IsASTCTextureFormat(TextureFormat format)
{
    return format >= kTexFormatASTCRGB4x4 && format <= kTexFormatASTCRGBA12x12;
}

int32_t ASTCBlockEdge(TextureFormat format)
{
    constexpr int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    return IsASTCTextureFormat(format) ? kEdges[(format - kTexFormatASTCRGB4x4) % 6] : 0;
}

int64_t ImageSizeBytes(int32_t width, int32_t height, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    if (IsCompressedTextureFormat(format))
    {
        const BlockSize block = BlockOf(format);
        return int64_t((width + block.width - 1) / block.width) * ((height + block.height - 1) / block.height) *
               block.bytes;
    }
    return int64_t(GetBytesFromTextureFormat(format)) * width * height;
}

int32_t MinBlockDimension(TextureFormat format)
{
    if (!IsCompressedTextureFormat(format) || IsASTCTextureFormat(format))
        return 1;
    const BlockSize block = BlockOf(format);
    return std::max(block.width, block.height);
}
