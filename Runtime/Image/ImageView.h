#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// A description of pixel memory that someone else owns: format, size and the distance between rows.
// Row 0 is the bottom row of the picture. A view whose description cannot be used has no data, and
// everything that reads or writes through it does nothing.
struct ImageView
{
    TextureFormat format = kTexFormatNone;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    uint8_t* data = nullptr;

    // Keeps the data only for a positive size, an uncompressed format and rows at least one pixel row
    // long: shorter rows would make the last row reach past height x row bytes.
    void Init(TextureFormat inFormat, int32_t inWidth, int32_t inHeight, int32_t inRowBytes, void* inData);

    uint8_t* Row(int32_t y) const { return data + static_cast<int64_t>(y) * rowBytes; }
};
