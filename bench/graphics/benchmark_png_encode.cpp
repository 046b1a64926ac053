// Texture2D::EncodeToPNG of a 1024x1024 RGBA32 texture against plain libpng writing the same pixels with
// the same settings (compression level 1, default filters, last stored row first) into a growing buffer.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Texture2D.h"

namespace pngencodebench
{
constexpr int32_t kSize = 1024;

// A picture with smooth areas and edges, so the compressor works as on a rendered frame.
uint8_t Channel(int32_t x, int32_t y, int channel)
{
    const int32_t cell = ((x / 64) + (y / 64)) & 1;
    switch (channel)
    {
    case 0:
        return uint8_t(x / 4);
    case 1:
        return uint8_t(y / 4);
    case 2:
        return uint8_t(cell ? 200 : (x ^ y) & 0xFF);
    default:
        return 255;
    }
}

Texture2D& Picture()
{
    static Texture2D* texture = nullptr;
    if (texture != nullptr)
        return *texture;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->InitTexture(kSize, kSize, kTexFormatRGBA32, 0, 1, -1, nullptr);
    ImageView view;
    texture->GetImageView(view, 0, 0);
    for (int32_t y = 0; y < kSize; y++)
        for (int32_t x = 0; x < kSize; x++)
            for (int c = 0; c < 4; c++)
                view.Row(y)[x * 4 + c] = Channel(x, y, c);
    return *texture;
}

void TextureEncodeToPNG(benchmark::State& state)
{
    Texture2D& texture = Picture();
    size_t bytes = 0;
    for (auto _ : state)
    {
        dynamic_array<uint8_t> encoded(kMemTempAlloc);
        texture.EncodeToPNG(encoded);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t(kSize) * kSize * 4);
}

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

void PlainLibpng(benchmark::State& state)
{
    Texture2D& texture = Picture();
    ImageView view;
    texture.GetImageView(view, 0, 0);
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::vector<uint8_t> encoded;
        encoded.reserve(4096);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) == 0)
        {
            png_set_write_fn(png, &encoded, Append, Flush);
            png_set_compression_level(png, 1);
            png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int32_t y = kSize - 1; y >= 0; y--)
                png_write_row(png, view.Row(y));
            png_write_end(png, nullptr);
        }
        png_destroy_write_struct(&png, &info);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t(kSize) * kSize * 4);
}

BENCHMARK(TextureEncodeToPNG)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLibpng)->Unit(benchmark::kMillisecond);
} // namespace pngencodebench
