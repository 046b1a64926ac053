#include "Runtime/Image/ImageView.h"

#include <algorithm>

#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/PixelBuffer.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
// The resampler format a resize between the two images runs in, or none when they share no way there.
TextureFormat ResampleWorkingFormat(const ImageView& source, const ImageView& destination)
{
    constexpr TextureFormat kOrder[] = {kTexFormatAlpha8,   kTexFormatRGB24,     kTexFormatBGR24,
                                        kTexFormatRGBA32,   kTexFormatBGRA32,    kTexFormatARGB32,
                                        kTexFormatRGBFloat, kTexFormatARGBFloat, kTexFormatRGBAFloat};
    const bool destinationWins = HasAlphaTextureFormat(destination.format) || !HasAlphaTextureFormat(source.format);
    for (TextureFormat format : kOrder)
    {
        if (format == source.format || (destinationWins && format == destination.format))
            return format;
    }
    const auto either = [&](TextureFormat f) { return source.format == f || destination.format == f; };
    if (either(kTexFormatARGB4444))
        return kTexFormatARGB32;
    if (either(kTexFormatRGBA4444))
        return kTexFormatRGBA32;
    if (either(kTexFormatRGB565))
        return kTexFormatRGB24;
    return kTexFormatNone;
}

void ResampleThroughWorkingFormat(const ImageView& source, const ImageView& destination)
{
    // The resampler filters channels in memory order and so needs one format on both sides.
    if (source.format == destination.format && GetResampleChannelCount(source.format) != 0)
    {
        ResampleImage(source, destination);
        return;
    }
    const TextureFormat working = ResampleWorkingFormat(source, destination);
    if (working == kTexFormatNone)
        return;
    ImageView from = source;
    PixelBuffer converted;
    if (source.format != working)
    {
        converted.Init(working, source.width, source.height);
        from = converted.View();
        BlitImagePixels(source, from, kBlitFilterNone);
    }
    if (destination.format == working)
    {
        ResampleImage(from, destination);
        return;
    }
    PixelBuffer scaled(working, destination.width, destination.height);
    if (ResampleImage(from, scaled.View()))
        BlitImagePixels(scaled.View(), destination, kBlitFilterNone);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return std::min(std::max(value, low), high);
}
} // namespace

void ImageView::Init(TextureFormat inFormat, int32_t inWidth, int32_t inHeight, int32_t inRowBytes, void* inData)
{
    format = inFormat;
    width = inWidth;
    height = inHeight;
    rowBytes = inRowBytes;
    const bool usable = inData != nullptr && inWidth > 0 && inHeight > 0 && IsSupportedImageFormat(inFormat) &&
                        inRowBytes >= GetRowBytesFromWidthAndFormat(inWidth, inFormat);
    data = usable ? static_cast<uint8_t*>(inData) : nullptr;
}

void ImageView::Blit(const ImageView& source, BlitFilter filter) const
{
    if (data == nullptr || source.data == nullptr)
        return;
    if (filter != kBlitFilterResample || (source.width == width && source.height == height))
    {
        BlitImagePixels(source, *this, filter == kBlitFilterResample ? kBlitFilterNone : filter);
        return;
    }
    ResampleThroughWorkingFormat(source, *this);
}

void ImageView::BlitAt(int32_t x, int32_t y, const ImageView& source) const
{
    BlitImagePixelsAt(*this, source, x, y);
}

void ImageView::Clear(ColorRGBA32 color) const
{
    const uint32_t word =
        uint32_t(color.r) | (uint32_t(color.g) << 8) | (uint32_t(color.b) << 16) | (uint32_t(color.a) << 24);
    ClearImagePixels(*this, word, kClearImageColor | kClearImageAlpha);
}

void ImageView::FlipVertically() const
{
    FlipImagePixelsVertically(*this);
}

ImageView ImageView::SubRect(int32_t x, int32_t y, int32_t inWidth, int32_t inHeight) const
{
    ImageView part;
    if (data == nullptr)
    {
        part.format = format;
        return part;
    }
    const int32_t left = Clamp(x, 0, width);
    const int32_t bottom = Clamp(y, 0, height);
    const int32_t partWidth = std::max(0, std::min(inWidth, width - left));
    const int32_t partHeight = std::max(0, std::min(inHeight, height - bottom));
    part.Init(format, partWidth, partHeight, rowBytes, Row(bottom) + int64_t(left) * GetBytesPerPixel(format));
    return part;
}

void ImageView::SetPixel(int32_t x, int32_t y, bool clamp, const ColorRGBAf& color) const
{
    if (data == nullptr)
        return;
    const int32_t column = AddressImagePixel(x, width, clamp);
    const int32_t row = AddressImagePixel(y, height, clamp);
    SetPixelFromColor(Row(row) + int64_t(column) * GetBytesPerPixel(format), color, format);
}

ColorRGBAf ImageView::GetPixel(int32_t x, int32_t y) const
{
    if (data == nullptr)
        return ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    const int32_t column = AddressImagePixel(x, width, true);
    const int32_t row = AddressImagePixel(y, height, true);
    return GetPixelAsColor(Row(row) + int64_t(column) * GetBytesPerPixel(format), format);
}
