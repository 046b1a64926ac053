#include "Runtime/Image/ImageBlit.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace imageblitdetail
{
// R16 and the packed 16-bit format have no per-pixel access.
bool HasPixelAccess(TextureFormat format)
{
    return IsSupportedImageFormat(format) && format != kTexFormatR16 && format != kTexFormatPacked16;
}

bool IsFloatOrHalf(TextureFormat format)
{
    return IsFloatTextureFormat(format) || IsHalfFloatTextureFormat(format);
}

void CopyRows(const ImageView& destination, const ImageView& source)
{
    const size_t rowLength = static_cast<size_t>(GetRowBytesFromWidthAndFormat(source.width, source.format));
    for (int32_t y = 0; y < source.height; ++y)
        std::memmove(destination.Row(y), source.Row(y), rowLength);
}

void ConvertRows(const ImageView& destination, const ImageView& source)
{
    const int32_t sourceStep = GetBytesPerPixel(source.format);
    const int32_t destinationStep = GetBytesPerPixel(destination.format);
    const bool throughFloats = IsFloatOrHalf(source.format) || IsFloatOrHalf(destination.format);
    for (int32_t y = 0; y < source.height; ++y)
    {
        const uint8_t* from = source.Row(y);
        uint8_t* to = destination.Row(y);
        for (int32_t x = 0; x < source.width; ++x, from += sourceStep, to += destinationStep)
        {
            if (throughFloats)
                SetPixelFromColorUnclamped(to, GetPixelAsColor(from, source.format), destination.format);
            else
                SetPixelFromColor32(to, GetPixelAsColor32(from, source.format), destination.format);
        }
    }
}
} // namespace imageblitdetail

ImageBlitResult ImageBlit(const ImageView& destination, const ImageView& source)
{
    using namespace imageblitdetail;
    const bool sameFormat = destination.format == source.format;
    if (!IsSupportedImageFormat(source.format) || (!sameFormat && !HasPixelAccess(source.format)))
    {
        ErrorString(kUnsupportedPixelReadMessage);
        return kImageBlitUnsupportedFormat;
    }
    if (!IsSupportedImageFormat(destination.format) || (!sameFormat && !HasPixelAccess(destination.format)))
    {
        ErrorString(kUnsupportedPixelStoreMessage);
        return kImageBlitUnsupportedFormat;
    }
    if (destination.data == nullptr || source.data == nullptr)
        return kImageBlitNoData;
    if (destination.width != source.width || destination.height != source.height)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Image conversion needs images of equal size (%dx%d into %dx%d)",
                      source.width, source.height, destination.width, destination.height);
        ErrorString(message);
        return kImageBlitSizeMismatch;
    }
    if (sameFormat)
    {
        if (destination.data != source.data)
            CopyRows(destination, source);
    }
    else
        ConvertRows(destination, source);
    return kImageBlitDone;
}
