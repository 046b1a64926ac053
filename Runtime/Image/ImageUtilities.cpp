#include "Runtime/Image/ImageUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/TextureFormatTable.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
// The 4x4 and ASTC families' block bytes; other layouts are copied as 16-byte blocks.
int32_t PaddedBlockBytes(TextureFormat format)
{
    const TextureFormatInfo& info = GetTextureFormatInfo(format);
    return info.sizeRule == kSizeBlocks ? info.blockBytes : 16;
}

int32_t BlocksFor(int32_t pixels, int32_t edge)
{
    return pixels > 0 ? (pixels + edge - 1) / edge : 0;
}
} // namespace

void CopyImageRowsPadded(TextureFormat format, const uint8_t* source, int32_t sourceWidth, int32_t height,
                         uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight, bool zeroFill)
{
    if (source == nullptr || destination == nullptr)
        return;
    const int32_t edge = IsASTCTextureFormat(format) ? ASTCBlockEdge(format) : 4;
    const size_t blockBytes = size_t(PaddedBlockBytes(format));
    const int32_t sourceBlocks = BlocksFor(sourceWidth, edge);
    const int32_t destinationBlocks = BlocksFor(destinationWidth, edge);
    const int32_t destinationRows = BlocksFor(destinationHeight, edge);
    const int32_t rows = std::min(BlocksFor(height, edge), destinationRows);
    const size_t copied = size_t(std::min(sourceBlocks, destinationBlocks)) * blockBytes;
    const size_t destinationRowBytes = size_t(destinationBlocks) * blockBytes;
    for (int32_t row = 0; row < rows; ++row)
    {
        uint8_t* to = destination + size_t(row) * destinationRowBytes;
        std::memcpy(to, source + size_t(row) * size_t(sourceBlocks) * blockBytes, copied);
        if (zeroFill)
            std::memset(to + copied, 0, destinationRowBytes - copied);
    }
    if (zeroFill && destinationRows > rows)
        std::memset(destination + size_t(rows) * destinationRowBytes, 0,
                    size_t(destinationRows - rows) * destinationRowBytes);
}

void PadImageEdges(const ImageView& image, int32_t usedWidth, int32_t usedHeight)
{
    if (image.data == nullptr || usedWidth < 1 || usedHeight < 1 || usedWidth > image.width ||
        usedHeight > image.height || (usedWidth == image.width && usedHeight == image.height))
        return;
    const size_t bytes = size_t(GetBytesPerPixel(image.format));
    for (int32_t y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.Row(y);
        const uint8_t* last = row + size_t(usedWidth - 1) * bytes;
        for (int32_t x = usedWidth; x < image.width; ++x)
            std::memcpy(row + size_t(x) * bytes, last, bytes);
    }
    const size_t rowLength = size_t(image.width) * bytes;
    for (int32_t y = usedHeight; y < image.height; ++y)
        std::memcpy(image.Row(y), image.Row(usedHeight - 1), rowLength);
}

void UnpackSwizzledNormalMap(ColorRGBA32* pixels, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        ColorRGBA32& p = pixels[i];
        const float x = 2.0f * p.a / 255.0f - 1.0f;
        const float y = 2.0f * p.g / 255.0f - 1.0f;
        const float radicand = 1.0f - x * x - y * y;
        const float z = radicand < 0.0f ? 0.0f : std::sqrt(radicand) * 255.0f;
        p.r = p.a;
        p.b = uint8_t(std::min(255.0f, z));
        p.a = 255;
    }
}
