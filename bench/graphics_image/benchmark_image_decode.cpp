#include <benchmark/benchmark.h>

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/MemoryReader.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Image/PngDecoder.h"

namespace imagedecodebench
{
constexpr int kSide = 1024;

// A 1024x1024 picture of smooth gradients with some noise, encoded once by the engine: both decoders of a
// pair read the same file into the same rows, last row first.
std::vector<uint8_t> Picture(int bytesPerPixel)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * bytesPerPixel);
    uint32_t state = 7;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
            {
                state = state * 1664525u + 1013904223u;
                pixels[(size_t(y) * kSide + x) * bytesPerPixel + c] = uint8_t((x + y * c) / 5 + (state >> 29));
            }
    return pixels;
}

const dynamic_array<uint8_t>& PNGFile()
{
    static const dynamic_array<uint8_t> file = []
    {
        std::vector<uint8_t> pixels = Picture(4);
        ImageView view;
        view.Init(kTexFormatRGBA32, kSide, kSide, kSide * 4, pixels.data());
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        EncodeImageToPNG(view, bytes);
        return bytes;
    }();
    return file;
}

const dynamic_array<uint8_t>& JPEGFile()
{
    static const dynamic_array<uint8_t> file = []
    {
        std::vector<uint8_t> pixels = Picture(3);
        ImageView view;
        view.Init(kTexFormatRGB24, kSide, kSide, kSide * 3, pixels.data());
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        EncodeImageToJPG(view, bytes, 90);
        return bytes;
    }();
    return file;
}

template <class Decoder>
void DecodeWithEngine(benchmark::State& state, const dynamic_array<uint8_t>& file, TextureFormat format,
                      int bytesPerPixel)
{
    std::vector<uint8_t> rows(size_t(kSide) * kSide * bytesPerPixel);
    for (auto _ : state)
    {
        MemoryReader reader{file.data(), file.size()};
        Decoder decoder;
        decoder.Open(&reader, MemoryReader::Read);
        decoder.Decode(rows.data(), kSide * bytesPerPixel, true, format);
        if (decoder.HasError())
            state.SkipWithError("the engine's decoder failed");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}

void BM_PngDecoder(benchmark::State& state)
{
    DecodeWithEngine<PngDecoder>(state, PNGFile(), kTexFormatRGBA32, 4);
}
BENCHMARK(BM_PngDecoder)->Unit(benchmark::kMillisecond);

void BM_JpegDecoder(benchmark::State& state)
{
    DecodeWithEngine<JpegDecoder>(state, JPEGFile(), kTexFormatRGB24, 3);
}
BENCHMARK(BM_JpegDecoder)->Unit(benchmark::kMillisecond);

struct PlainPNGInput
{
    const uint8_t* data;
    size_t remaining;
};

void ReadPlain(png_structp png, png_bytep out, size_t count)
{
    auto& input = *static_cast<PlainPNGInput*>(png_get_io_ptr(png));
    if (count > input.remaining)
        png_error(png, "short");
    std::memcpy(out, input.data, count);
    input.data += count;
    input.remaining -= count;
}

// libpng as its manual shows it: read the info, read the image into row pointers, read the end.
bool ReadPlainPNG(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

void BM_PlainLibpngDecode(benchmark::State& state)
{
    const dynamic_array<uint8_t>& file = PNGFile();
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    std::vector<png_bytep> rows(kSide);
    for (int y = 0; y < kSide; ++y)
        rows[size_t(y)] = pixels.data() + size_t(kSide - 1 - y) * kSide * 4;
    for (auto _ : state)
    {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        PlainPNGInput input{file.data(), file.size()};
        png_set_read_fn(png, &input, ReadPlain);
        if (!ReadPlainPNG(png, info, rows.data()))
            state.SkipWithError("libpng failed");
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}
BENCHMARK(BM_PlainLibpngDecode)->Unit(benchmark::kMillisecond);

struct PlainJPEGErrors
{
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

bool ReadPlainJPEG(jpeg_decompress_struct& info, PlainJPEGErrors& errors, const dynamic_array<uint8_t>& file,
                   std::vector<uint8_t>& pixels)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = pixels.data() + size_t(kSide - 1 - info.output_scanline) * kSide * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// libjpeg-turbo reading the same file from memory with its own source manager.
void BM_PlainLibjpegTurboDecode(benchmark::State& state)
{
    const dynamic_array<uint8_t>& file = JPEGFile();
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info{};
        PlainJPEGErrors errors{};
        info.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = [](j_common_ptr common)
        { std::longjmp(reinterpret_cast<PlainJPEGErrors*>(common->err)->jump, 1); };
        if (!ReadPlainJPEG(info, errors, file, pixels))
            state.SkipWithError("libjpeg-turbo failed");
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}
BENCHMARK(BM_PlainLibjpegTurboDecode)->Unit(benchmark::kMillisecond);
} // namespace imagedecodebench
