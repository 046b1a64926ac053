#include "Runtime/Graphics/ImageLoading.h"

#include <algorithm>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/MemoryReader.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int32_t kPlaceholderSize = 8;
// The question mark's rows from the top of the picture, leftmost pixel in the top bit; 1 is red.
constexpr uint8_t kPlaceholderRows[kPlaceholderSize] = {0x3C, 0x66, 0x66, 0x0C, 0x18, 0x00, 0x18, 0x18};

bool DecodeIntoTexture(ImageDecoder& decoder, Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                       TextureFormat targetFormat, dynamic_array<uint8_t>& scratch)
{
    MemoryReader reader{data, size};
    decoder.Open(&reader, MemoryReader::Read);
    ImageView view;
    if (decoder.HasError() ||
        !PrepareTextureForDecode(texture, compress ? kTexFormatDXT5 : targetFormat, decoder.GetWidth(),
                                 decoder.GetHeight(), compress, view, scratch) ||
        view.data == nullptr)
    {
        scratch.release();
        return false;
    }
    // Textures store their bottom row first.
    decoder.Decode(view.data, view.rowBytes, true, view.format);
    if (decoder.HasError())
    {
        scratch.release();
        return false;
    }
    return true;
}

bool FillPlaceholder(Texture2D& texture)
{
    if (!texture.InitTexture(kPlaceholderSize, kPlaceholderSize, kTexFormatRGB24, 0, 1, -1, nullptr))
        return false;
    ImageView view;
    if (!texture.GetImageView(view, 0, 0))
        return false;
    for (int32_t row = 0; row < kPlaceholderSize; ++row)
    {
        uint8_t* pixel = view.Row(kPlaceholderSize - 1 - row);
        for (int32_t x = 0; x < kPlaceholderSize; ++x, pixel += 3)
        {
            const bool red = (kPlaceholderRows[row] >> (kPlaceholderSize - 1 - x)) & 1;
            pixel[0] = 255;
            pixel[1] = red ? 0 : 255;
            pixel[2] = red ? 0 : 255;
        }
    }
    return true;
}

bool IsDXTFormat(int32_t format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}
} // namespace

bool PrepareTextureForDecode(Texture2D& texture, TextureFormat format, int32_t width, int32_t height, bool compress,
                             ImageView& out, dynamic_array<uint8_t>& scratch)
{
    const bool mips = (texture.GetCreationFlags() & Texture2D::kMipMapsRequested) != 0 || texture.HasMipMap();
    const SharedTextureData* data = texture.GetSharedTextureData();
    const bool keep =
        data != nullptr && data->GetWidth() == width && data->GetHeight() == height && data->GetFormat() == format;
    if (!keep && !texture.InitTexture(width, height, format,
                                      (mips ? uint32_t(Texture2D::kMipMapsRequested) : 0u) | Texture2D::kDontFillPixels,
                                      1, -1, nullptr))
        return false;
    if (!compress)
        return texture.GetImageView(out, 0, 0);

    if (uint32_t(width) > 0xFFFFFFFCu || uint32_t(height) > 0xFFFFFFFCu ||
        uint64_t(uint32_t(width)) * uint64_t(uint32_t(height)) > 0xFFFFFFFFu)
        return false;
    uint64_t bytes = 0;
    const int32_t levels = mips ? ComputeMipCount(width, height, 1) : 1;
    for (int32_t level = 0; level < levels; ++level)
        bytes += uint64_t(std::max(1, width >> level)) * 4 * uint64_t(std::max(1, height >> level));
    if (!scratch.resize(size_t(bytes)))
        return false;
    out.Init(kTexFormatRGBA32, width, height, width * 4, scratch.data());
    return true;
}

bool DecodeJpegIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                           TextureFormat targetFormat, dynamic_array<uint8_t>& scratch)
{
    JpegDecoder decoder;
    return DecodeIntoTexture(decoder, texture, data, size, compress, targetFormat, scratch);
}

bool DecodePngIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          TextureFormat targetFormat, dynamic_array<uint8_t>& scratch)
{
    PngDecoder decoder;
    return DecodeIntoTexture(decoder, texture, data, size, compress, targetFormat, scratch);
}

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable)
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    compress = compress && caps != nullptr && caps->supportsTextureFormat[kTexFormatDXT5];
    texture.UnshareTextureData();

    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    bool decoded = false;
    if (data != nullptr && size != 0)
    {
        // A failed decode is not retried with the other codec.
        if (data[0] == 0xFF)
            decoded = DecodeJpegIntoTexture(texture, data, size, compress, kTexFormatRGB24, scratch);
        else if (data[0] == 0x89)
            decoded = DecodePngIntoTexture(texture, data, size, compress, kTexFormatARGB32, scratch);
    }
    if (!decoded && !FillPlaceholder(texture))
        return false;
    // The texture is DXT5 now but nothing compresses the scratch pixels into it.
    const bool compressed = IsDXTFormat(texture.GetTextureFormat());
    scratch.release();
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.MarkDataDiscarded();
    }
    return decoded && !compressed;
}

bool LoadImageIntoTextureAndApply(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                                  bool markNonReadable)
{
    const bool loaded = LoadImageIntoTexture(texture, data, size, compress, markNonReadable);
    // The placeholder is uploaded too, so that what failed to load shows as the question mark.
    if (texture.GetSharedTextureData() != nullptr)
        texture.Apply(!IsDXTFormat(texture.GetTextureFormat()), markNonReadable);
    return loaded;
}
