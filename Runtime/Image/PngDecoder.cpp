#include "Runtime/Image/PngDecoder.h"

#include <png.h>

#include "Runtime/Core/Containers/DynamicArray.h"

namespace pngdecoderdetail
{
void IgnoreWarning(png_structp, png_const_charp) {}

// The library leaves these by a long jump on an error; nothing with a destructor lives in them.
bool ReadInfo(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

// Sets the transformations that turn the file's pixels into 8-bit channels in the format's order and
// returns the row bytes they give; 0 for a format the decoder does not write.
size_t SetUpTransformations(png_structp png, png_infop info, TextureFormat format)
{
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Expanded transparency gives the picture alpha even though its colour type has none.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparencyChunk;
    switch (format)
    {
    case kTexFormatBGRA32:
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        break;
    case kTexFormatARGB32:
        if (alpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        break;
    case kTexFormatRGBA32:
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        break;
    default:
        return 0;
    }
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparencyChunk)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma) != 0)
        png_set_gamma(png, 2.0, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info);
}

// Rows must not be longer than the destination's: a picture whose transformations gave more than four
// bytes a pixel would otherwise write past each row.
bool DecodeRows(png_structp png, png_infop info, TextureFormat format, png_bytepp rows, int32_t rowBytes)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    const size_t fileRowBytes = SetUpTransformations(png, info, format);
    if (fileRowBytes == 0 || fileRowBytes > size_t(rowBytes))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}
} // namespace pngdecoderdetail

PngDecoder::~PngDecoder()
{
    Destroy();
}

void PngDecoder::ReadFromReader(png_structp png, png_bytep buffer, size_t byteCount)
{
    PngDecoder& self = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (self.Read(buffer, byteCount) < byteCount)
        png_error(png, "Read Error");
}

void PngDecoder::ReadHeader()
{
    using namespace pngdecoderdetail;
    if (m_Error)
        return;
    m_Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    m_Info = m_Png != nullptr ? png_create_info_struct(m_Png) : nullptr;
    if (m_Info == nullptr)
        return FailAndDestroy();
    png_set_read_fn(m_Png, this, ReadFromReader);
    // Set before the header is read, so that the chunks ahead of the pixels are kept too.
    if (!m_Strict)
        png_set_crc_action(m_Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_uint_32 width = 0, height = 0;
    if (!ReadInfo(m_Png, m_Info, width, height) || width > INT32_MAX || height > INT32_MAX)
        return FailAndDestroy();
    m_Width = int32_t(width);
    m_Height = int32_t(height);
}

void PngDecoder::Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format)
{
    using namespace pngdecoderdetail;
    if (m_Error || m_Png == nullptr || destination == nullptr)
        return FailAndDestroy();
    dynamic_array<png_bytep> rows(kMemTempAlloc);
    if (!rows.resize(size_t(m_Height)))
        return FailAndDestroy();
    for (int32_t y = 0; y < m_Height; ++y)
        rows[size_t(y)] = destination + int64_t(flip ? m_Height - 1 - y : y) * rowBytes;
    if (!DecodeRows(m_Png, m_Info, format, rows.data(), rowBytes))
        return FailAndDestroy();
    Destroy();
}

void PngDecoder::Destroy()
{
    if (m_Png != nullptr)
        png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
}

void PngDecoder::FailAndDestroy()
{
    Fail();
    Destroy();
}
