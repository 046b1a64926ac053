#include "Runtime/Image/DecodeBlockRegion.h"

#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

bool IsBlockRegionDecodable(TextureFormat format)
{
    return format == kTexFormatETCRGB4 || (format >= kTexFormatETC2RGB && format <= kTexFormatETC2RGBA8) ||
           IsASTCTextureFormat(format);
}

DecodedBlockRegion DecodeBlockRegion(const uint8_t* data, int32_t imageWidth, int32_t imageHeight, TextureFormat format,
                                     int32_t x, int32_t y, int32_t width, int32_t height)
{
    DecodedBlockRegion region;
    if (data == nullptr || width < 1 || height < 1 || x < 0 || y < 0 || int64_t(x) + width > imageWidth ||
        int64_t(y) + height > imageHeight)
        return region;
    if (IsPVRTCTextureFormat(format))
    {
        region.width = imageWidth;
        region.rows = imageHeight;
        region.pixels.resize(size_t(imageWidth) * size_t(imageHeight) * 4, true);
        if (!DecompressNativeTextureFormat(format, kTexFormatRGBA32, imageWidth, imageHeight, data,
                                           size_t(ComputeImageSize(imageWidth, imageHeight, format)), imageWidth,
                                           imageHeight, region.pixels.data()))
            region.pixels.clear();
        return region;
    }
    if (!IsBlockRegionDecodable(format))
        return region;
    const int32_t edge = IsASTCTextureFormat(format) ? ASTCBlockEdge(format) : GetTextureFormatBlockSize(format);
    const int64_t blockBytes = ComputeImageSize(edge, edge, format);
    const int32_t blocksPerRow = (imageWidth + edge - 1) / edge;
    const int32_t firstColumn = x / edge, endColumn = (x + width + edge - 1) / edge;
    const int32_t firstRow = y / edge, endRow = (y + height + edge - 1) / edge;
    region.x = firstColumn * edge;
    region.y = firstRow * edge;
    region.width = (endColumn - firstColumn) * edge;
    region.rows = (endRow - firstRow) * edge;
    region.pixels.resize(size_t(region.width) * size_t(region.rows) * 4, true);
    // Blocks of one block row lie side by side, so each row decodes as a level one block high.
    for (int32_t row = firstRow; row < endRow; ++row)
    {
        const uint8_t* blocks = data + (int64_t(row) * blocksPerRow + firstColumn) * blockBytes;
        uint8_t* out = region.pixels.data() + size_t(row - firstRow) * edge * size_t(region.width) * 4;
        if (!DecompressNativeTextureFormat(format, kTexFormatRGBA32, region.width, edge, blocks,
                                           size_t((endColumn - firstColumn) * blockBytes), region.width, edge, out))
        {
            region.pixels.clear();
            return region;
        }
    }
    return region;
}
