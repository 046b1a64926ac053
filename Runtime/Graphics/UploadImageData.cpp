#include "Runtime/Graphics/UploadImageData.h"

#include <algorithm>

#include "Runtime/Image/TextureFormatUtilities.h"

int64_t UploadImageData::LevelOffset(int32_t mip) const
{
    int64_t offset = 0;
    for (int32_t level = 0; level < mip; ++level)
        offset += ComputeImageSize(std::max(1, width >> level), std::max(1, height >> level), format);
    return offset;
}

bool UploadImageData::GetImageView(ImageView& out, int32_t image, int32_t mip) const
{
    if (data == nullptr || IsCompressedTextureFormat(format) || image < 0 || mip < 0 || mip >= std::min(mipCount, 31))
        return false;
    const int32_t levelWidth = std::max(1, width >> mip);
    const int32_t levelHeight = std::max(1, height >> mip);
    const int64_t offset = LevelOffset(mip);
    if (offset + ComputeImageSize(levelWidth, levelHeight, format) > imageStride)
        return false;
    out.Init(format, levelWidth, levelHeight, int32_t(GetRowBytesFromWidthAndFormat(levelWidth, format)),
             data + int64_t(image) * imageStride + offset);
    return out.data != nullptr;
}
