#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/ImageView.h"

// A chain of images laid out one after another, each with its full level chain, in memory someone
// else owns: the conversion targets of a streamed upload.
struct UploadImageData
{
    uint8_t* data = nullptr;
    TextureFormat format = kTexFormatNone;
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipCount = 1;
    int64_t imageStride = 0;

    // Byte offset of level mip inside an image.
    int64_t LevelOffset(int32_t mip) const;
    // A view of level mip of image image; false without data, for a compressed format, or for a level
    // outside the chain or the image stride.
    bool GetImageView(ImageView& out, int32_t image, int32_t mip) const;
};
