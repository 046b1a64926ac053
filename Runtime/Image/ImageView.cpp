#include "Runtime/Image/ImageView.h"

#include "Runtime/Image/TextureFormatUtilities.h"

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
