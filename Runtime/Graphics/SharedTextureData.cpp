#include "Runtime/Graphics/SharedTextureData.h"

#include <algorithm>
#include <new>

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
