#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/BlitFilter.h"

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

    // Fills this image from source. The row blitter's filters convert, point-sample or scale
    // bilinearly; kBlitFilterResample converts at equal sizes and otherwise resizes with
    // ResampleImage, through intermediate images when a format is not one the resampler reads.
    void Blit(const ImageView& source, BlitFilter filter) const;
    // Copies or converts source in with its first pixel at column x, row y, clipped.
    void BlitAt(int32_t x, int32_t y, const ImageView& source) const;
    // Every channel of every pixel; float and half images are reported and left alone.
    void Clear(ColorRGBA32 color) const;
    void FlipVertically() const;
    // The part of this image at (x, y) of at most width x height, cut to the image; same row bytes.
    ImageView SubRect(int32_t x, int32_t y, int32_t width, int32_t height) const;

    // Out-of-range coordinates are clamped to the edge with clamp set, wrapped around otherwise.
    void SetPixel(int32_t x, int32_t y, bool clamp, const ColorRGBAf& color) const;
    // Out-of-range coordinates read the nearest edge pixel; white without data.
    ColorRGBAf GetPixel(int32_t x, int32_t y) const;
};
