#include "Runtime/Image/PNGEncoding.h"

#include <png.h>

#include "Runtime/Image/ByteBufferAppend.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace pngencodingdetail
{
void AppendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    if (!AppendToByteBuffer(*static_cast<dynamic_array<uint8_t>*>(png_get_io_ptr(png)), data, length))
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// libpng reports its errors by a long jump back here; nothing set after the jump point is read after it.
bool WriteImage(png_structp png, png_infop info, const ImageView& image, PNGRowOrder order,
                dynamic_array<uint8_t>& buffer)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, &buffer, AppendToBuffer, FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t i = 0; i < image.height; i++)
        png_write_row(png, image.Row(order == kPNGLastRowFirst ? image.height - 1 - i : i));
    png_write_end(png, nullptr);
    return true;
}
} // namespace pngencodingdetail

bool EncodeImageToPNG(const ImageView& image, dynamic_array<uint8_t>& buffer, PNGRowOrder order)
{
    using namespace pngencodingdetail;
    if (image.data == nullptr)
        return false;
    const TextureFormat target = HasAlphaTextureFormat(image.format) ? kTexFormatRGBA32 : kTexFormatRGB24;
    ImageView source = image;
    dynamic_array<uint8_t> converted(kMemTempAlloc);
    if (image.format != target)
    {
        const int32_t rowBytes = image.width * GetBytesPerPixel(target);
        if (!converted.resize(size_t(rowBytes) * size_t(image.height), true))
            return false;
        source.Init(target, image.width, image.height, rowBytes, converted.data());
        if (!BlitImagePixels(image, source, kBlitFilterNone))
            return false;
    }
    buffer.reserve(buffer.size() + 4096);
    const size_t start = buffer.size();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr && WriteImage(png, info, source, order, buffer);
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    return ok && buffer.size() > start;
}
