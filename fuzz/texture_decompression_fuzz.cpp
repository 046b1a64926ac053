// Feeds compressed texture levels from outside to the decompression fallback. Input: 1 byte choosing
// the format among the decodable ones, 1 byte each of width and height (1 to 64), 1 byte that makes
// the destination narrower or shorter than the level, then the level's data. The destination is
// exactly as large as its rows: a write past it is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Image/TextureDecompression.h"
#include "fuzz/FuzzLog.h"

namespace
{
constexpr TextureFormat kFormats[] = {
    kTexFormatPVRTCRGB2, kTexFormatPVRTCRGBA2, kTexFormatPVRTCRGB4, kTexFormatPVRTCRGBA4,   kTexFormatETCRGB4,
    kTexFormatETC2RGB,   kTexFormatETC2RGBA1,  kTexFormatETC2RGBA8, kTexFormatASTCRGB4x4,   TextureFormat(49),
    TextureFormat(50),   TextureFormat(51),    TextureFormat(52),   kTexFormatASTCRGBA12x12};
constexpr size_t kPrefixSize = 4;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kPrefixSize)
        return 0;
    const TextureFormat format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    const int32_t width = data[1] % 64 + 1;
    const int32_t height = data[2] % 64 + 1;
    const int32_t rowPixels = data[3] & 1 ? std::max(1, width - (data[3] >> 4)) : width + (data[3] >> 4);
    const int32_t rows = data[3] & 2 ? std::max(1, height - (data[3] >> 4)) : height;
    const std::unique_ptr<uint8_t[]> destination(new uint8_t[size_t(rowPixels) * rows * 4]);
    DecompressNativeTextureFormat(format, kTexFormatRGBA32, width, height, data + kPrefixSize, size - kPrefixSize,
                                  rowPixels, rows, destination.get());
    return 0;
}
