// Feeds encoded pictures from outside to the PNG and the JPEG decoder alike. Input: 1 byte choosing the
// target format among those the decoders write (its top bit flips the rows), then the file. A picture whose header
// gives more than 4M pixels is only opened (the texture it would fill refuses such sizes first); every other one is
// decoded into a destination exactly as large as its rows: a write past it is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/MemoryReader.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "fuzz/FuzzLog.h"

namespace
{
constexpr TextureFormat kFormats[] = {kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatBGR24,
                                      kTexFormatBGRA32};
constexpr int64_t kMaxPixels = 4 << 20;

void Decode(ImageDecoder& decoder, const uint8_t* data, size_t size, TextureFormat format, bool flip)
{
    MemoryReader reader{data, size};
    decoder.Open(&reader, MemoryReader::Read);
    const int64_t pixels = int64_t(decoder.GetWidth()) * decoder.GetHeight();
    if (decoder.HasError() || pixels > kMaxPixels)
        return;
    const int32_t rowBytes = decoder.GetWidth() * GetBytesPerPixel(format);
    const std::unique_ptr<uint8_t[]> destination(new uint8_t[size_t(rowBytes) * size_t(decoder.GetHeight())]);
    decoder.Decode(destination.get(), rowBytes, flip, format);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const TextureFormat format = kFormats[(data[0] & 0x7F) % (sizeof(kFormats) / sizeof(kFormats[0]))];
    const bool flip = (data[0] & 0x80) != 0;
    PngDecoder png;
    Decode(png, data + 1, size - 1, format, flip);
    JpegDecoder jpeg;
    Decode(jpeg, data + 1, size - 1, format, flip);
    return 0;
}
