#include "Runtime/Image/MipChain.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Math/HalfPrecisionTables.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
// Per-field floor averages of two 16-bit words at once: each field's lowest bit is dropped before the
// shift so that nothing crosses into the field below.
uint16_t AveragePackedWords(uint16_t a, uint16_t b, uint16_t fieldLowBits)
{
    return uint16_t((a & b) + (((a ^ b) & ~fieldLowBits) >> 1));
}

uint16_t PackedFieldLowBits(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRGB565:
        return 0x0821;
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
        return 0x1111;
    default:
        return 0;
    }
}

// destination = mean of destination and other, both holding count bytes of the format.
void AverageSlices(uint8_t* destination, const uint8_t* other, size_t count, TextureFormat format)
{
    if (IsHalfFloatTextureFormat(format))
    {
        for (size_t i = 0; i + 2 <= count; i += 2)
        {
            uint16_t a, b;
            std::memcpy(&a, destination + i, 2);
            std::memcpy(&b, other + i, 2);
            const uint16_t mean = FloatToHalfByTable((HalfToFloat(a) + HalfToFloat(b)) * 0.5f);
            std::memcpy(destination + i, &mean, 2);
        }
        return;
    }
    if (IsFloatTextureFormat(format))
    {
        for (size_t i = 0; i + 4 <= count; i += 4)
        {
            float a, b;
            std::memcpy(&a, destination + i, 4);
            std::memcpy(&b, other + i, 4);
            const float mean = (a + b) * 0.5f;
            std::memcpy(destination + i, &mean, 4);
        }
        return;
    }
    // Byte by byte would mix the bits of neighbouring fields in the packed 16-bit layouts.
    if (const uint16_t lowBits = PackedFieldLowBits(format))
    {
        for (size_t i = 0; i + 2 <= count; i += 2)
        {
            const uint16_t a = uint16_t(destination[i] | (destination[i + 1] << 8));
            const uint16_t b = uint16_t(other[i] | (other[i + 1] << 8));
            const uint16_t mean = AveragePackedWords(a, b, lowBits);
            destination[i] = uint8_t(mean);
            destination[i + 1] = uint8_t(mean >> 8);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i)
        destination[i] = uint8_t((destination[i] + other[i]) >> 1);
}

ImageView Level(TextureFormat format, int32_t width, int32_t height, uint8_t* data)
{
    ImageView view;
    view.Init(format, width, height, int32_t(GetRowBytesFromWidthAndFormat(width, format)), data);
    return view;
}
} // namespace

void BuildMipChain(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format,
                   int32_t levelCount)
{
    // A negative size would count up to 32 levels of memory nobody has.
    if (width <= 0 || height <= 0)
    {
        WarningString(
            FormatToString("Invalid width (%d) or height (%d) used for creating mipmaps.", width, height).c_str());
        return;
    }
    depth = std::max(depth, 1);
    const int32_t levels = std::min(ComputeMipCount(width, height, depth), levelCount);
    const size_t bytesPerPixel = size_t(GetBytesPerPixel(format));
    if (levels < 2 || data == nullptr || !IsSupportedImageFormat(format))
        return;

    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    int32_t w = width, h = height, d = depth;
    uint8_t* level = data;
    for (int32_t k = 0; k + 1 < levels; ++k)
    {
        const int32_t nw = std::max(1, w / 2), nh = std::max(1, h / 2), nd = std::max(1, d / 2);
        const size_t sliceBytes = size_t(w) * size_t(h) * bytesPerPixel;
        const size_t nextSliceBytes = size_t(nw) * size_t(nh) * bytesPerPixel;
        uint8_t* next = level + sliceBytes * size_t(d);
        if (d == 1)
            Level(format, nw, nh, next).Blit(Level(format, w, h, level), kBlitFilterBilinear);
        else
        {
            if (scratch.empty())
                scratch.resize_fill(nextSliceBytes + bytesPerPixel, 0, true);
            const ImageView other = Level(format, nw, nh, scratch.data());
            for (int32_t j = 0; j < nd; ++j)
            {
                uint8_t* slice = next + nextSliceBytes * size_t(j);
                Level(format, nw, nh, slice)
                    .Blit(Level(format, w, h, level + sliceBytes * size_t(2 * j)), kBlitFilterBilinear);
                other.Blit(Level(format, w, h, level + sliceBytes * size_t(2 * j + 1)), kBlitFilterBilinear);
                AverageSlices(slice, scratch.data(), nextSliceBytes, format);
            }
        }
        level = next;
        w = nw, h = nh, d = nd;
    }
}
