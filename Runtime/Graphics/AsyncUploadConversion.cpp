#include "Runtime/Graphics/AsyncUploadConversion.h"

#include <algorithm>

#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/ImageUtilities.h"
#include "Runtime/Image/PixelBuffer.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
struct SourceLevel
{
    const uint8_t* data = nullptr;
    int64_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The level of source image image that best fits width x height, or no data when the source does not
// hold it.
SourceLevel MatchingLevel(const UploadImageData& source, int64_t sourceSize, int32_t image, int32_t width,
                          int32_t height)
{
    const int32_t level =
        std::clamp(MipLevelForSize(source.width, source.height, width, height), 0, std::max(0, source.mipCount - 1));
    SourceLevel result;
    result.width = std::max(1, source.width >> level);
    result.height = std::max(1, source.height >> level);
    result.size = ComputeImageSize(result.width, result.height, source.format);
    const int64_t offset = int64_t(image) * source.imageStride + source.LevelOffset(level);
    if (offset + result.size <= sourceSize && result.size > 0)
        result.data = source.data + offset;
    return result;
}

void DecodeAndBlitMip(const UploadImageData& source, int64_t sourceSize, const ImageView& destination,
                      BlitFilter filter, int32_t image)
{
    const SourceLevel level = MatchingLevel(source, sourceSize, image, destination.width, destination.height);
    if (level.data == nullptr)
        return;
    ImageView view;
    PixelBuffer decoded;
    if (IsCompressedTextureFormat(source.format))
    {
        const int32_t paddedWidth = (level.width + 3) & ~3;
        const int32_t paddedHeight = (level.height + 3) & ~3;
        decoded.Init(kTexFormatRGBA32, paddedWidth, paddedHeight);
        if (decoded.GetData() == nullptr ||
            !DecompressNativeTextureFormat(source.format, kTexFormatRGBA32, level.width, level.height, level.data,
                                           size_t(level.size), paddedWidth, paddedHeight, decoded.GetData()))
            return;
        view = decoded.View().SubRect(0, 0, level.width, level.height);
    }
    else
        view.Init(source.format, level.width, level.height,
                  int32_t(GetRowBytesFromWidthAndFormat(level.width, source.format)), const_cast<uint8_t*>(level.data));
    BlitImagePixels(view, destination, filter);
    if (filter == kBlitFilterNone)
        PadImageEdges(destination, level.width, level.height);
}

void PadCompressedMip(const UploadImageData& source, int64_t sourceSize, const UploadImageData& padded, int32_t image,
                      int32_t mip)
{
    const int32_t width = std::max(1, padded.width >> mip);
    const int32_t height = std::max(1, padded.height >> mip);
    const int64_t targetOffset = padded.LevelOffset(mip);
    if (targetOffset + ComputeImageSize(width, height, padded.format) > padded.imageStride)
        return;
    const SourceLevel level = MatchingLevel(source, sourceSize, image, width, height);
    if (level.data == nullptr)
        return;
    CopyImageRowsPadded(padded.format, level.data, level.width, level.height,
                        padded.data + int64_t(image) * padded.imageStride + targetOffset, width, height, true);
}
} // namespace

void ConvertStreamedImages(const UploadImageData& source, int64_t sourceSize, int32_t imageCount, bool padOnly,
                           const UploadImageData& rescaled, const UploadImageData& padded)
{
    if (source.width <= 0 || source.height <= 0)
        return;
    for (int32_t image = 0; image < imageCount; ++image)
    {
        for (int32_t mip = 0; mip < std::max(rescaled.mipCount, padded.mipCount); ++mip)
        {
            ImageView view;
            if (!padOnly && rescaled.GetImageView(view, image, mip))
                DecodeAndBlitMip(source, sourceSize, view, kBlitFilterBilinear, image);
            if (mip >= padded.mipCount)
                continue;
            if (IsCompressedTextureFormat(padded.format))
                PadCompressedMip(source, sourceSize, padded, image, mip);
            else if (padded.GetImageView(view, image, mip))
                DecodeAndBlitMip(source, sourceSize, view, kBlitFilterNone, image);
        }
    }
}
