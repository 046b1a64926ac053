#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
struct Decoded
{
    uint32_t width = 0, height = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba;
};

Decoded DecodePNG(const dynamic_array<uint8_t>& bytes)
{
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return out;
    out.width = image.width;
    out.height = image.height;
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        out.rgba.clear();
    return out;
}

// RGB rows top-down; empty when libjpeg refuses the bytes.
Decoded DecodeJPEG(const dynamic_array<uint8_t>& bytes)
{
    struct Errors
    {
        jpeg_error_mgr library;
        std::jmp_buf jump;
    } errors;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = [](j_common_ptr common)
    { std::longjmp(reinterpret_cast<Errors*>(common->err)->jump, 1); };
    Decoded out;
    if (setjmp(errors.jump) != 0)
    {
        jpeg_destroy_decompress(&info);
        return Decoded();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    out.rgba.resize(size_t(out.width) * out.height * 3);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = out.rgba.data() + size_t(info.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// A 6 x 4 picture of the format: pixel (x, y) holds colour (x / 5, y / 3, 0.5, 0.25 + x / 10).
std::vector<uint8_t> Picture(TextureFormat format, ImageView& view)
{
    const int32_t bytesPerPixel = GetBytesPerPixel(format);
    std::vector<uint8_t> memory(size_t(6 * 4 * bytesPerPixel));
    view.Init(format, 6, 4, 6 * bytesPerPixel, memory.data());
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 6; x++)
            SetPixelFromColor(view.Row(y) + x * bytesPerPixel, ColorRGBAf(x / 5.0f, y / 3.0f, 0.5f, 0.25f + x / 10.0f),
                              format);
    return memory;
}

TEST(ImageEncoding, PNGKeepsAlphaWhenTheFormatHasItAndWritesTheLastStoredRowFirst)
{
    for (const TextureFormat format :
         {kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGB565, kTexFormatRGBAFloat})
    {
        SCOPED_TRACE(format);
        ImageView view;
        const std::vector<uint8_t> memory = Picture(format, view);
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        ASSERT_TRUE(EncodeImageToPNG(view, bytes));
        const Decoded decoded = DecodePNG(bytes);
        ASSERT_EQ(decoded.rgba.size(), 6u * 4u * 4u);
        EXPECT_EQ(decoded.alpha, HasAlphaTextureFormat(format));
        for (int32_t y = 0; y < 4; y++)
            for (int32_t x = 0; x < 6; x++)
            {
                const ColorRGBA32 stored = GetPixelAsColor32(view.Row(3 - y) + x * GetBytesPerPixel(format), format);
                const uint8_t* file = &decoded.rgba[(size_t(y) * 6 + x) * 4];
                // Alpha8's colour is whatever the blitter's conversion gives it; only its alpha is the picture.
                if (format != kTexFormatAlpha8)
                {
                    EXPECT_EQ(file[0], stored.r);
                    EXPECT_EQ(file[1], stored.g);
                    EXPECT_EQ(file[2], stored.b);
                }
                EXPECT_EQ(file[3], HasAlphaTextureFormat(format) ? stored.a : 255);
            }
    }
    ImageView empty;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    EXPECT_FALSE(EncodeImageToPNG(empty, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(ImageEncoding, JPEGDecodesTopDownNearThePixels)
{
    // Flat 16 x 16 quadrants survive compression within a few levels.
    std::vector<uint8_t> memory(32 * 32 * 4);
    ImageView view;
    view.Init(kTexFormatRGBA32, 32, 32, 32 * 4, memory.data());
    const uint8_t colors[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {220, 220, 220}};
    for (int32_t y = 0; y < 32; y++)
        for (int32_t x = 0; x < 32; x++)
        {
            const uint8_t* c = colors[(y / 16) * 2 + x / 16];
            uint8_t* p = view.Row(y) + x * 4;
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 10;
        }
    dynamic_array<uint8_t> fine(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(view, fine, 95));
    const Decoded decoded = DecodeJPEG(fine);
    ASSERT_EQ(decoded.width, 32u);
    ASSERT_EQ(decoded.height, 32u);
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{27, 4}, std::pair{4, 27}, std::pair{27, 27}})
    {
        // The file's row y is the stored row 31 - y.
        const uint8_t* expected = colors[((31 - y) / 16) * 2 + x / 16];
        const uint8_t* actual = &decoded.rgba[(size_t(y) * 32 + x) * 3];
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(actual[c], expected[c], 6) << x << "," << y;
    }
}

TEST(ImageEncoding, AnImageLargerThanOneOutputBlockArrivesWholeAndQualityTradesSize)
{
    // Noise does not compress, so the JPEG spans several of the destination's 65535-byte blocks.
    std::vector<uint8_t> memory(512 * 512 * 3);
    uint32_t state = 12345;
    for (uint8_t& byte : memory)
    {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    ImageView view;
    view.Init(kTexFormatRGB24, 512, 512, 512 * 3, memory.data());
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(view, bytes, 100));
    EXPECT_GT(bytes.size(), 3u * 65535u);
    EXPECT_EQ(DecodeJPEG(bytes).height, 512u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    dynamic_array<uint8_t> coarse(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(view, coarse, 10));
    EXPECT_LT(coarse.size() * 4, bytes.size());
}
} // namespace
