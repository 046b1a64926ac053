#include "Runtime/Graphics/SharedTextureData.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

MemLabel SharedTextureData::LabelForOwner(MemLabel ownerLabel)
{
    return ownerLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

SharedTextureData* SharedTextureData::Create(MemLabel label, int32_t width, int32_t height, TextureFormat format,
                                             int32_t imageSize, int32_t imageCount, int32_t mipCount,
                                             uint16_t allocationFlags)
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(SharedTextureData), alignof(SharedTextureData), kMemTexture, __FILE__, __LINE__);
    return new (memory)
        SharedTextureData(label, width, height, format, imageSize, imageCount, mipCount, allocationFlags);
}

SharedTextureData::SharedTextureData(MemLabel label, int32_t width, int32_t height, TextureFormat format,
                                     int32_t imageSize, int32_t imageCount, int32_t mipCount, uint16_t allocationFlags)
    : m_Data(label), m_Width(width), m_Height(height), m_Format(format), m_ImageSize(imageSize),
      m_ImageCount(imageCount), m_MipCount(mipCount)
{
    if ((allocationFlags & kAllocationAllocate) == 0)
        return;
    const int64_t bytes =
        int64_t(std::max(imageSize, 0)) * std::max(imageCount, 0) + GetTextureFormatPaddingBytes(format);
    if ((allocationFlags & kAllocationFill) != 0)
        m_Data.resize_fill(size_t(bytes), uint8_t(0xCD), true);
    else
        m_Data.resize(size_t(bytes), true);
}

int64_t SharedTextureData::LevelOffset(int32_t mip) const
{
    return ComputeMipChainSize(m_Width, m_Height, m_Format, mip);
}

bool SharedTextureData::GetImageView(ImageView& out, int32_t image, int32_t mip) const
{
    if (m_Data.empty() || IsCompressedTextureFormat(m_Format) || image < 0 || image >= m_ImageCount || mip < 0 ||
        mip >= std::min(m_MipCount, 31))
        return false;
    const int32_t width = std::max(1, m_Width >> mip);
    const int32_t height = std::max(1, m_Height >> mip);
    const int64_t offset = int64_t(image) * m_ImageSize + LevelOffset(mip);
    // A level the buffer does not hold (an image size smaller than the chain) gets no view.
    if (offset + ComputeImageSize(width, height, m_Format) > int64_t(m_Data.size()))
        return false;
    out.Init(m_Format, width, height, int32_t(GetRowBytesFromWidthAndFormat(width, m_Format)),
             const_cast<uint8_t*>(m_Data.data()) + offset);
    return out.data != nullptr;
}

namespace
{
// Repeats the last copied column and row into the rest of the destination.
void PadEdges(const ImageView& destination, int32_t copiedWidth, int32_t copiedHeight)
{
    const int32_t width = std::min(copiedWidth, destination.width);
    const int32_t height = std::min(copiedHeight, destination.height);
    const size_t pixel = size_t(GetBytesPerPixel(destination.format));
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* row = destination.Row(y);
        for (int32_t x = width; x < destination.width; ++x)
            std::memcpy(row + size_t(x) * pixel, row + size_t(width - 1) * pixel, pixel);
    }
    for (int32_t y = height; y < destination.height; ++y)
        std::memcpy(destination.Row(y), destination.Row(height - 1), size_t(destination.width) * pixel);
}

int32_t BlockBytes(TextureFormat format)
{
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
        return 8;
    default:
        return 16;
    }
}
} // namespace

bool SharedTextureData::ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel,
                                     int32_t image) const
{
    const int32_t level = pickLevel
                              ? std::clamp(MipLevelForSize(m_Width, m_Height, destination.width, destination.height), 0,
                                           std::max(0, m_MipCount - 1))
                              : 0;
    const int32_t width = std::max(1, m_Width >> level);
    const int32_t height = std::max(1, m_Height >> level);
    ImageView source;
    dynamic_array<uint8_t> decompressed(kMemTempAlloc);
    if (IsCompressedTextureFormat(m_Format))
    {
        const int64_t offset = int64_t(image) * m_ImageSize + LevelOffset(level);
        const int64_t levelBytes = ComputeImageSize(width, height, m_Format);
        if (image < 0 || image >= m_ImageCount || offset + levelBytes > int64_t(m_Data.size()))
            return false;
        const int32_t paddedWidth = (width + 3) & ~3;
        const int32_t paddedHeight = (height + 3) & ~3;
        decompressed.resize_fill(size_t(paddedWidth) * size_t(paddedHeight) * 4, 0, true);
        if (!DecompressNativeTextureFormat(m_Format, kTexFormatRGBA32, width, height, m_Data.data() + offset,
                                           size_t(levelBytes), paddedWidth, paddedHeight, decompressed.data()))
            return false;
        source.Init(kTexFormatRGBA32, width, height, paddedWidth * 4, decompressed.data());
    }
    else if (!GetImageView(source, image, level))
        return false;
    BlitImagePixels(source, destination, filter);
    if (filter == kBlitFilterNone && destination.data != nullptr)
        PadEdges(destination, width, height);
    return true;
}

void SharedTextureData::CopyLevelInto(SharedTextureData& destination, int32_t image, int32_t level, bool pad,
                                      bool rescale) const
{
    if (m_Width <= 0 || m_Height <= 0 || level < 0 || level > 30)
        return;
    const int32_t targetWidth = std::max(1, destination.m_Width >> level);
    const int32_t targetHeight = std::max(1, destination.m_Height >> level);
    if (pad && IsCompressedTextureFormat(destination.m_Format))
    {
        const int64_t targetOffset = int64_t(image) * destination.m_ImageSize + destination.LevelOffset(level);
        const int64_t targetBytes = ComputeImageSize(targetWidth, targetHeight, destination.m_Format);
        if (image < 0 || image >= destination.m_ImageCount || image >= m_ImageCount ||
            targetOffset + targetBytes > int64_t(destination.m_Data.size()))
            return;
        const int32_t from =
            std::clamp(MipLevelForSize(m_Width, m_Height, targetWidth, targetHeight), 0, std::max(0, m_MipCount - 1));
        const int32_t sourceWidth = std::max(1, m_Width >> from);
        const int32_t sourceHeight = std::max(1, m_Height >> from);
        const int64_t sourceOffset = int64_t(image) * m_ImageSize + LevelOffset(from);
        const int32_t edge = IsASTCTextureFormat(destination.m_Format) ? ASTCBlockEdge(destination.m_Format) : 4;
        const int32_t blockBytes = BlockBytes(destination.m_Format);
        const int64_t sourceRow = int64_t((sourceWidth + edge - 1) / edge) * blockBytes;
        const int64_t targetRow = int64_t((targetWidth + edge - 1) / edge) * blockBytes;
        const int64_t sourceRows = (sourceHeight + edge - 1) / edge;
        const int64_t targetRows = (targetHeight + edge - 1) / edge;
        uint8_t* target = destination.m_Data.data() + targetOffset;
        std::memset(target, 0, size_t(targetBytes));
        const int64_t rowBytes = std::min(sourceRow, targetRow);
        for (int64_t r = 0; r < std::min(sourceRows, targetRows); ++r)
        {
            const int64_t at = sourceOffset + r * sourceRow;
            if (at + rowBytes > int64_t(m_Data.size()) || (r + 1) * targetRow > targetBytes)
                break;
            std::memcpy(target + r * targetRow, m_Data.data() + at, size_t(rowBytes));
        }
        return;
    }
    ImageView view;
    if (destination.GetImageView(view, image, level))
        ExtractImage(view, rescale ? kBlitFilterBilinear : kBlitFilterNone, true, image);
}

int32_t MipLevelForSize(int32_t width, int32_t height, int32_t targetWidth, int32_t targetHeight)
{
    const auto log2 = [](int32_t value)
    {
        int32_t result = 0;
        while (value > 1)
        {
            value >>= 1;
            ++result;
        }
        return result;
    };
    return std::max(0, std::max(log2(width) - log2(targetWidth), log2(height) - log2(targetHeight)));
}
