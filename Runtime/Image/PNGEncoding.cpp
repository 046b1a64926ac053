#include "Runtime/Image/PNGEncoding.h"

#include <png.h>

#include <vector>

#include "Runtime/Image/ImageBlit.h"

namespace pngencodingdetail
{
void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The row conversion is checked once before libpng starts, so a failure never leaves half a file.
bool CanConvertRows(const ImageView& image, std::vector<uint8_t>& row)
{
    ImageView source;
    ImageView opaque;
    source.Init(image.format, image.width, 1, image.rowBytes, image.data);
    opaque.Init(kTexFormatRGB24, image.width, 1, image.width * 3, row.data());
    return BlitImagePixels(source, opaque, kBlitFilterNone);
}
// libpng reports its errors by a long jump back here; nothing set after the jump point is read after it.
bool WriteImage(png_structp png, png_infop info, const ImageView& image, PNGRowOrder order, std::vector<uint8_t>& row,
                std::string& encoded)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, &encoded, AppendToString, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t i = 0; i < image.height; i++)
    {
        const int32_t y = order == kPNGLastRowFirst ? image.height - 1 - i : i;
        ImageView source;
        ImageView opaque;
        source.Init(image.format, image.width, 1, image.rowBytes, image.Row(y));
        opaque.Init(kTexFormatRGB24, image.width, 1, image.width * 3, row.data());
        BlitImagePixels(source, opaque, kBlitFilterNone);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}
} // namespace pngencodingdetail

bool EncodeImageAsRGBPNG(const ImageView& image, PNGRowOrder order, std::string& encoded)
{
    using namespace pngencodingdetail;
    if (image.data == nullptr)
        return false;
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    if (!CanConvertRows(image, row))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr && WriteImage(png, info, image, order, row, encoded);
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    return ok;
}
