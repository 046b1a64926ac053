#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/TextureFormat.h"

// The pixels of a rectangle of a block-compressed image, decoded once for a whole read: the
// rectangle widened to whole blocks (PVRTC: the whole image), as RGBA32 rows bottom first.
struct DecodedBlockRegion
{
    dynamic_array<uint8_t> pixels{kMemTempAlloc};
    int32_t x = 0; // where the decoded area starts in the image
    int32_t y = 0;
    int32_t width = 0;
    int32_t rows = 0;

    bool IsValid() const { return !pixels.empty(); }
    const uint8_t* Pixel(int32_t imageX, int32_t imageY) const
    {
        return pixels.data() + (size_t(imageY - y) * size_t(width) + size_t(imageX - x)) * 4;
    }
};

// True for the compressed formats the engine decodes for reads: ETC, ETC2 and ASTC.
bool IsBlockRegionDecodable(TextureFormat format);

// Decodes the rectangle (x, y, width x height) of a level of imageWidth x imageHeight pixels whose
// data holds ComputeImageSize bytes. Invalid for a rectangle outside the image, a format without a
// decoder here, or a decode that fails.
DecodedBlockRegion DecodeBlockRegion(const uint8_t* data, int32_t imageWidth, int32_t imageHeight, TextureFormat format,
                                     int32_t x, int32_t y, int32_t width, int32_t height);
