// tessaly-image-codec-seeds: writes the seeds of the image codec fuzz target.
//
//     tessaly-image-codec-seeds FOLDER
//
// Each seed is the target's format byte and a file: what the engine's PNG and JPEG encoders make of
// small pictures (RGB and RGBA, odd sizes, a larger noisy JPEG), and the same files damaged on purpose:
// cut short (a JPEG inside its scan data), a chunk's CRC broken, junk after a JPEG's first byte.
// fuzz/corpus/image_codec is this program's output, and the content tests check that it still is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/PNGEncoding.h"
#include "tools/SeedFolder.h"

namespace imagecodecseeds
{
using Bytes = SeedBytes;

// The target's format byte: an index into its formats (RGB24, RGBA32, ARGB32, BGR24, BGRA32), top bit
// to flip the rows.
enum SeedFormat : uint8_t
{
    kSeedRGB24 = 0,
    kSeedRGBA32 = 1,
    kSeedARGB32 = 2,
    kSeedBGR24 = 3,
    kSeedBGRA32 = 4,
    kSeedFlipped = 0x80,
};

// A picture of the format whose bytes follow a simple pattern, so that the files are small but not flat.
Bytes Picture(TextureFormat format, int32_t width, int32_t height, ImageView& view)
{
    const int32_t bytesPerPixel = format == kTexFormatRGB24 ? 3 : 4;
    Bytes pixels(size_t(width) * height * bytesPerPixel);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t((i * 37) ^ (i >> 5));
    view.Init(format, width, height, width * bytesPerPixel, pixels.data());
    return pixels;
}

Bytes PNG(TextureFormat format, int32_t width, int32_t height)
{
    ImageView view;
    const Bytes pixels = Picture(format, width, height, view);
    dynamic_array<uint8_t> file(kMemTempAlloc);
    if (!EncodeImageToPNG(view, file))
        return {};
    return Bytes(file.begin(), file.end());
}

Bytes JPEG(int32_t width, int32_t height, int32_t quality)
{
    ImageView view;
    const Bytes pixels = Picture(kTexFormatRGB24, width, height, view);
    dynamic_array<uint8_t> file(kMemTempAlloc);
    if (!EncodeImageToJPG(view, file, quality))
        return {};
    return Bytes(file.begin(), file.end());
}

Bytes WithFormat(uint8_t format, const Bytes& file)
{
    Bytes seed(file.size() + 1, format);
    std::copy(file.begin(), file.end(), seed.begin() + 1);
    return seed;
}

// The first IDAT chunk's CRC changed; empty when the file has none.
Bytes BrokenDataCRC(Bytes file)
{
    for (size_t at = 8; at + 12 <= file.size();)
    {
        const size_t length =
            size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 | size_t(file[at + 3]);
        if (file[at + 4] == 'I' && file[at + 5] == 'D' && file[at + 6] == 'A' && file[at + 7] == 'T' &&
            at + 12 + length <= file.size())
        {
            file[at + 8 + length] ^= 0x5A;
            return file;
        }
        at += 12 + length;
    }
    return {};
}

std::vector<Seed> Seeds()
{
    const Bytes rgb = PNG(kTexFormatRGB24, 7, 5);
    const Bytes rgba = PNG(kTexFormatRGBA32, 13, 3);
    const Bytes photo = JPEG(24, 16, 75);
    const Bytes large = JPEG(160, 120, 95);
    return {
        {"png-rgb-7x5", WithFormat(kSeedRGBA32, rgb)},
        {"png-rgb-7x5-argb-flipped", WithFormat(kSeedARGB32 | kSeedFlipped, rgb)},
        {"png-rgba-13x3-bgra", WithFormat(kSeedBGRA32, rgba)},
        {"png-rgba-13x3-cut", WithFormat(kSeedRGBA32, Bytes(rgba.begin(), rgba.begin() + long(rgba.size() / 2)))},
        {"png-rgb-7x5-bad-crc", WithFormat(kSeedRGBA32, BrokenDataCRC(rgb))},
        {"jpeg-24x16", WithFormat(kSeedRGB24, photo)},
        {"jpeg-24x16-bgr-flipped", WithFormat(kSeedBGR24 | kSeedFlipped, photo)},
        {"jpeg-160x120-argb", WithFormat(kSeedARGB32, large)},
        {"jpeg-160x120-cut", WithFormat(kSeedRGBA32, Bytes(large.begin(), large.begin() + long(large.size() * 2 / 3)))},
        {"jpeg-first-byte-and-junk", WithFormat(kSeedRGB24, {0xFF, 0x13, 0x37, 0x00, 0x42})},
    };
}
} // namespace imagecodecseeds

int main(int argc, char** argv)
{
    using namespace imagecodecseeds;
    if (argc != 2)
    {
        std::fputs("usage: tessaly-image-codec-seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Seed> seeds = Seeds();
    return WriteSeedFolder(folder, seeds);
}
