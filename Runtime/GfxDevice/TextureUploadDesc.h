#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A whole 2D texture upload: dataSize bytes of data with the mip levels in order. Colour space 1 is
// sRGB; a device without sRGB textures ignores it, as it ignores the usage mode.
struct TextureUpload2DDesc
{
    TextureDimension dimension = kTexDim2D;
    const uint8_t* data = nullptr;
    int64_t dataSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;
    int32_t mipCount = 1;
    // TextureUploadFlags bits.
    uint32_t uploadFlags = 0;
    int32_t usageMode = 0;
    int32_t colorSpace = 0;
};
