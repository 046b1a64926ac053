#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/MemoryReader.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Image/PngDecoder.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// A PNG written by libpng itself, so that the decoder never only reads what the engine writes.
struct PNGFile
{
    int width = 0, height = 0, bitDepth = 8, colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
    double gamma = 0;
    // Rows top-down in the file's own packing.
    std::vector<Bytes> rows;
};

void AppendToBytes(png_structp png, png_bytep data, size_t length)
{
    Bytes& out = *static_cast<Bytes*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + length);
}

Bytes Write(const PNGFile& file)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const Bytes& row : file.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_write_fn(png, &out, AppendToBytes, nullptr);
        png_set_IHDR(png, info, png_uint_32(file.width), png_uint_32(file.height), file.bitDepth, file.colorType,
                     file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!file.palette.empty())
            png_set_PLTE(png, info, file.palette.data(), int(file.palette.size()));
        if (!file.transparency.empty())
            png_set_tRNS(png, info, file.transparency.data(), int(file.transparency.size()), nullptr);
        if (file.gamma != 0)
            png_set_gAMA(png, info, file.gamma);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    }
    else
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Decoded
{
    bool error = true;
    int32_t width = 0, height = 0;
    Bytes pixels;
};

// Decodes top-down (no flip) at the format's bytes per pixel.
Decoded DecodeWith(ImageDecoder& decoder, const uint8_t* data, size_t size, TextureFormat format, int bytesPerPixel,
                   bool flip = false)
{
    MemoryReader reader{data, size};
    decoder.Open(&reader, MemoryReader::Read);
    Decoded out;
    if (!decoder.HasError())
    {
        out.pixels.assign(size_t(decoder.GetWidth()) * decoder.GetHeight() * bytesPerPixel, 0xCD);
        decoder.Decode(out.pixels.data(), decoder.GetWidth() * bytesPerPixel, flip, format);
    }
    out.width = decoder.GetWidth();
    out.height = decoder.GetHeight();
    out.error = decoder.HasError();
    return out;
}

Decoded DecodePNG(const Bytes& bytes, TextureFormat format = kTexFormatRGBA32, bool strict = false)
{
    PngDecoder decoder;
    decoder.SetStrict(strict);
    return DecodeWith(decoder, bytes.data(), bytes.size(), format, 4);
}

Decoded DecodeJPEG(const uint8_t* data, size_t size, TextureFormat format, int bytesPerPixel)
{
    JpegDecoder decoder;
    return DecodeWith(decoder, data, size, format, bytesPerPixel);
}

// Pixel (x, y) of an RGBA picture top-down.
std::vector<int> At(const Decoded& decoded, int x, int y)
{
    const uint8_t* p = &decoded.pixels[(size_t(y) * decoded.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Bytes Pattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (uint8_t& b : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return bytes;
}

// Rewrites the CRC of the first chunk of the type so that it no longer matches.
void BreakCRC(Bytes& file, const char* type)
{
    size_t at = 8;
    while (at + 12 <= file.size())
    {
        const uint32_t length =
            uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | file[at + 2] << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], type, 4) == 0)
        {
            file[at + 8 + length] ^= 0x5A;
            return;
        }
        at += 12 + length;
    }
    FAIL() << "no " << type << " chunk";
}
} // namespace

TEST(ImageDecoding, PNGRoundTripsExactlyAndLibpngReadsTheSamePixels)
{
    for (const TextureFormat format : {kTexFormatRGB24, kTexFormatRGBA32})
        for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{13, 3}})
        {
            SCOPED_TRACE(testing::Message() << format << " " << width << "x" << height);
            const int bpp = format == kTexFormatRGB24 ? 3 : 4;
            Bytes stored = Pattern(size_t(width) * height * bpp, uint32_t(width * 31 + bpp));
            ImageView view;
            view.Init(format, width, height, width * bpp, stored.data());
            dynamic_array<uint8_t> encoded(kMemTempAlloc);
            ASSERT_TRUE(EncodeImageToPNG(view, encoded));
            const Bytes file(encoded.begin(), encoded.end());

            // Flipped back, the decoded rows are the stored rows.
            PngDecoder decoder;
            const Decoded flipped = DecodeWith(decoder, file.data(), file.size(), kTexFormatRGBA32, 4, true);
            ASSERT_FALSE(flipped.error);
            ASSERT_EQ(flipped.width, width);
            ASSERT_EQ(flipped.height, height);
            for (int i = 0; i < width * height; ++i)
            {
                for (int c = 0; c < bpp; ++c)
                    ASSERT_EQ(flipped.pixels[size_t(i) * 4 + c], stored[size_t(i) * bpp + c]) << i;
                if (bpp == 3)
                {
                    ASSERT_EQ(flipped.pixels[size_t(i) * 4 + 3], 255) << i;
                }
            }

            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
            image.format = PNG_FORMAT_RGBA;
            Bytes reference(PNG_IMAGE_SIZE(image));
            ASSERT_TRUE(png_image_finish_read(&image, nullptr, reference.data(), 0, nullptr));
            EXPECT_EQ(DecodePNG(file).pixels, reference);
        }
}

TEST(ImageDecoding, PNGWritesEachTargetFormatsChannelOrder)
{
    // One opaque RGB pixel and one RGBA pixel with alpha 40.
    const Bytes rgb = Write({1, 1, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, 0, {{10, 20, 30}}});
    const Bytes rgba = Write({1, 1, 8, PNG_COLOR_TYPE_RGBA, false, {}, {}, 0, {{10, 20, 30, 40}}});
    const struct
    {
        TextureFormat format;
        std::vector<int> opaque, translucent;
    } cases[] = {
        {kTexFormatRGBA32, {10, 20, 30, 255}, {10, 20, 30, 40}},
        {kTexFormatARGB32, {255, 10, 20, 30}, {40, 10, 20, 30}},
        {kTexFormatBGRA32, {30, 20, 10, 255}, {30, 20, 10, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(At(DecodePNG(rgb, c.format), 0, 0), c.opaque);
        EXPECT_EQ(At(DecodePNG(rgba, c.format), 0, 0), c.translucent);
    }
    const Decoded refused = DecodePNG(rgb, kTexFormatRGB24);
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(refused.width, 0);
}

TEST(ImageDecoding, PNGFilesOfEveryLayoutExpandToEightBitChannels)
{
    // 1-bit grey: 0b10110000 gives white, black, white, white, then black.
    const Bytes grey = Write({5, 1, 1, PNG_COLOR_TYPE_GRAY, false, {}, {}, 0, {{0xB0}}});
    // A 2-bit palette of three entries, the second half and the third fully transparent by tRNS.
    const Bytes palette = Write({3,
                                 1,
                                 2,
                                 PNG_COLOR_TYPE_PALETTE,
                                 false,
                                 {{200, 0, 0}, {0, 150, 0}, {0, 0, 100}},
                                 {255, 128, 0},
                                 0,
                                 {{0b00011000}}});
    // 16-bit RGB keeps the high bytes.
    const Bytes deep = Write({1, 1, 16, PNG_COLOR_TYPE_RGB, false, {}, {}, 0, {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x01}}});
    // Grey with alpha becomes RGB with that alpha.
    const Bytes greyAlpha = Write({1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {}, {}, 0, {{77, 99}}});
    const struct
    {
        const char* name;
        const Bytes& file;
        TextureFormat format;
        std::vector<std::vector<int>> pixels;
    } cases[] = {
        {"1-bit grey",
         grey,
         kTexFormatRGBA32,
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"palette with tRNS", palette, kTexFormatRGBA32, {{200, 0, 0, 255}, {0, 150, 0, 128}, {0, 0, 100, 0}}},
        {"palette with tRNS as ARGB", palette, kTexFormatARGB32, {{255, 200, 0, 0}, {128, 0, 150, 0}, {0, 0, 0, 100}}},
        {"16-bit", deep, kTexFormatRGBA32, {{0x12, 0xAB, 0xFF, 255}}},
        {"grey and alpha", greyAlpha, kTexFormatRGBA32, {{77, 77, 77, 99}}},
        {"grey and alpha as ARGB", greyAlpha, kTexFormatARGB32, {{99, 77, 77, 77}}},
        {"1-bit grey as BGRA",
         grey,
         kTexFormatBGRA32,
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Decoded decoded = DecodePNG(c.file, c.format);
        ASSERT_FALSE(decoded.error);
        ASSERT_EQ(decoded.width, int(c.pixels.size()));
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(At(decoded, int(x), 0), c.pixels[x]) << x;
    }
}

TEST(ImageDecoding, InterlacedPNGDecodesAsItsProgressiveTwin)
{
    PNGFile file{9, 7, 8, PNG_COLOR_TYPE_RGBA, false, {}, {}, 0, {}};
    for (int y = 0; y < file.height; ++y)
        file.rows.push_back(Pattern(size_t(file.width) * 4, uint32_t(y + 1)));
    const Decoded progressive = DecodePNG(Write(file));
    file.interlaced = true;
    const Decoded interlaced = DecodePNG(Write(file));
    ASSERT_FALSE(interlaced.error);
    EXPECT_EQ(interlaced.pixels, progressive.pixels);
    for (int y = 0; y < file.height; ++y)
        EXPECT_EQ(Bytes(progressive.pixels.begin() + y * 36, progressive.pixels.begin() + (y + 1) * 36), file.rows[y]);
}

TEST(ImageDecoding, AFileGammaIsCorrectedForAScreenGammaOfTwo)
{
    // The exponent is 1 / (file gamma x 2): a file gamma of 0.5 leaves the values, 1.0 takes square roots.
    const Bytes asIs = Write({3, 1, 8, PNG_COLOR_TYPE_GRAY, false, {}, {}, 0.5, {{0, 64, 255}}});
    const Bytes linear = Write({3, 1, 8, PNG_COLOR_TYPE_GRAY, false, {}, {}, 1.0, {{0, 64, 255}}});
    const int expected[2][3] = {{0, 64, 255}, {0, int(std::lround(255 * std::sqrt(64 / 255.0))), 255}};
    const Bytes* files[2] = {&asIs, &linear};
    for (int f = 0; f < 2; ++f)
    {
        const Decoded decoded = DecodePNG(*files[f]);
        ASSERT_FALSE(decoded.error);
        for (int x = 0; x < 3; ++x)
            EXPECT_NEAR(decoded.pixels[size_t(x) * 4], expected[f][x], 1) << f << " " << x;
    }
}

TEST(ImageDecoding, BadCRCsAreToleratedUnlessStrict)
{
    // A file gamma of 1.0 changes 64 to 128, so whether the gAMA chunk was used shows in the pixels.
    PNGFile file{2, 1, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, 1.0, {{64, 64, 64, 200, 100, 0}}};
    const Bytes good = Write(file);
    const Bytes gammaDropped = [&]
    {
        file.gamma = 0;
        return Write(file);
    }();
    for (const char* chunk : {"IDAT", "gAMA"})
    {
        SCOPED_TRACE(chunk);
        Bytes bad = good;
        BreakCRC(bad, chunk);
        const Decoded decoded = DecodePNG(bad);
        ASSERT_FALSE(decoded.error);
        EXPECT_EQ(decoded.pixels, DecodePNG(good).pixels);
    }
    // Strict, a critical chunk's bad CRC fails the file and an ancillary one's drops the chunk.
    Bytes badData = good;
    BreakCRC(badData, "IDAT");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DecodePNG(badData, kTexFormatRGBA32, true).error);
    testing::internal::GetCapturedStderr();
    Bytes badGamma = good;
    BreakCRC(badGamma, "gAMA");
    EXPECT_EQ(DecodePNG(badGamma, kTexFormatRGBA32, true).pixels, DecodePNG(gammaDropped).pixels);
    EXPECT_NE(DecodePNG(good).pixels, DecodePNG(gammaDropped).pixels);
}

TEST(ImageDecoding, APNGWhoseReaderRunsDryFailsWithReadError)
{
    PNGFile file{16, 16, 8, PNG_COLOR_TYPE_RGBA, false, {}, {}, 0, {}};
    for (int y = 0; y < 16; ++y)
        file.rows.push_back(Pattern(64, uint32_t(y + 9)));
    const Bytes whole = Write(file);
    // Cut inside the header and inside the pixel data: the first fails opening, the second decoding.
    for (const size_t cut : {size_t(20), whole.size() - 40})
    {
        SCOPED_TRACE(cut);
        testing::internal::CaptureStderr();
        const Decoded decoded = DecodePNG(Bytes(whole.begin(), whole.begin() + long(cut)));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(decoded.error);
        EXPECT_EQ(decoded.width, 0);
        EXPECT_EQ(decoded.height, 0);
        EXPECT_NE(printed.find("Read Error"), std::string::npos) << printed;
    }
}

TEST(ImageDecoding, JPEGDecodesEachTargetFormatAsTheSameSamples)
{
    // Four flat 16 x 16 quadrants survive compression within a few levels.
    Bytes stored(32 * 32 * 3);
    const uint8_t colors[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {220, 220, 220}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            std::memcpy(&stored[(size_t(y) * 32 + x) * 3], colors[(y / 16) * 2 + x / 16], 3);
    ImageView view;
    view.Init(kTexFormatRGB24, 32, 32, 32 * 3, stored.data());
    dynamic_array<uint8_t> file(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(view, file, 95));

    JpegDecoder flippedDecoder;
    const Decoded rgb = DecodeWith(flippedDecoder, file.data(), file.size(), kTexFormatRGB24, 3, true);
    ASSERT_FALSE(rgb.error);
    ASSERT_EQ(rgb.width, 32);
    ASSERT_EQ(rgb.height, 32);
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{27, 4}, std::pair{4, 27}, std::pair{27, 27}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb.pixels[(size_t(y) * 32 + x) * 3 + c], stored[(size_t(y) * 32 + x) * 3 + c], 6);

    // Every layout holds the same samples: which channel goes where, and alpha 255.
    const Decoded top = DecodeJPEG(file.data(), file.size(), kTexFormatRGB24, 3);
    const struct
    {
        TextureFormat format;
        int bytes;
        int red, green, blue, alpha;
    } layouts[] = {{kTexFormatRGBA32, 4, 0, 1, 2, 3},
                   {kTexFormatARGB32, 4, 1, 2, 3, 0},
                   {kTexFormatBGR24, 3, 2, 1, 0, -1},
                   {kTexFormatBGRA32, 4, 2, 1, 0, 3}};
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.format);
        const Decoded decoded = DecodeJPEG(file.data(), file.size(), layout.format, layout.bytes);
        ASSERT_FALSE(decoded.error);
        for (size_t i = 0; i < 32 * 32; ++i)
        {
            const uint8_t* p = &decoded.pixels[i * layout.bytes];
            ASSERT_EQ(p[layout.red], top.pixels[i * 3]) << i;
            ASSERT_EQ(p[layout.green], top.pixels[i * 3 + 1]) << i;
            ASSERT_EQ(p[layout.blue], top.pixels[i * 3 + 2]) << i;
            if (layout.alpha >= 0)
            {
                ASSERT_EQ(p[layout.alpha], 255) << i;
            }
        }
    }
    const Decoded refused = DecodeJPEG(file.data(), file.size(), kTexFormatAlpha8, 1);
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(refused.width, 0);
}

TEST(ImageDecoding, ATruncatedJPEGDecodesAsFarAsItGoes)
{
    // White at the top of the picture, noise below; the file cut halfway through the noise's data keeps the
    // white rows.
    Bytes stored = Pattern(128 * 128 * 3, 5);
    std::fill(stored.begin() + 64 * 128 * 3, stored.end(), 255);
    ImageView view;
    view.Init(kTexFormatRGB24, 128, 128, 128 * 3, stored.data());
    dynamic_array<uint8_t> file(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(view, file, 90));
    const uint8_t startOfScan[2] = {0xFF, 0xDA};
    const size_t scan = size_t(std::search(file.begin(), file.end(), startOfScan, startOfScan + 2) - file.begin());
    ASSERT_LT(scan, file.size());
    const Decoded decoded = DecodeJPEG(file.data(), scan + (file.size() - scan) / 2, kTexFormatRGB24, 3);
    ASSERT_FALSE(decoded.error);
    ASSERT_EQ(decoded.height, 128);
    for (int y : {0, 30, 60})
        EXPECT_NEAR(decoded.pixels[size_t(y) * 128 * 3 + 30], 255, 3) << y;
    EXPECT_EQ(std::count(decoded.pixels.begin(), decoded.pixels.end(), 0xCD) * 10 < long(decoded.pixels.size()), true);
}

TEST(ImageDecoding, BytesThatAreNoPictureFailAtTheHeader)
{
    const Bytes junk[] = {{0xFF}, {0xFF, 0x00, 0x12, 0x34, 0x56}, {0xFF, 0xD8, 0xFF, 0xD9}, {}};
    for (const Bytes& bytes : junk)
    {
        JpegDecoder decoder;
        MemoryReader reader{bytes.data(), bytes.size()};
        decoder.Open(&reader, MemoryReader::Read);
        EXPECT_TRUE(decoder.HasError()) << bytes.size();
        EXPECT_EQ(decoder.GetWidth(), 0);
        uint8_t pixel[4] = {};
        decoder.Decode(pixel, 4, false, kTexFormatRGBA32);
        EXPECT_TRUE(decoder.HasError());
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DecodePNG({0x89, 'P', 'N', 'G', 0, 0, 0, 0}).error);
    testing::internal::GetCapturedStderr();
}
