// Uploads texture data from outside the way the Metal device does when a texture's image data arrives:
// the levels, planes and slices walked against the data's size, converted to the format the texture is
// stored in where the two differ, then written into the texture; after it, a region of one level
// replaced. The device's "GPU" is the Metal layer's memory, so no GPU is needed. Promises checked: a
// texture made from a format stored as it comes holds the data's first image in its first level, and
// one of float ARGB holds it as float RGBA.
// Input: 1 byte of dimension (low 2 bits: 2D, 3D, cube, array), sRGB (bit 2) and region (bit 3)
// choices, 1 byte of format, 1 byte each of width and height (1 to 64), depth or count (1 to 8) and mip
// count, 2 bytes of slice stride (little-endian), 4 bytes of region (mip, x, y, size), then the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "fuzz/FuzzLog.h"

namespace texturefuzz
{
constexpr size_t kHeaderSize = 12;
constexpr TextureID kTexture = 7;
constexpr TextureDimension kDimensions[] = {kTexDim2D, kTexDim3D, kTexDimCube, kTexDim2DArray};
// The formats the device stores without converting them.
constexpr int32_t kStoredAsGiven[] = {kTexFormatAlpha8,   kTexFormatRGBA32, kTexFormatRGB565,  kTexFormatR16,
                                      kTexFormatRGBA4444, kTexFormatBGRA32, kTexFormatRHalf,   kTexFormatRGHalf,
                                      kTexFormatRGBAHalf, kTexFormatRFloat, kTexFormatRGFloat, kTexFormatRGBAFloat};

// Float ARGB is stored as float RGBA: each pixel's alpha moves from its first float to its last.
bool HoldsArgbFloatsAsRgba(const uint8_t* stored, const uint8_t* data, size_t bytes)
{
    constexpr size_t kFloat = sizeof(float);
    for (size_t pixel = 0; pixel < bytes; pixel += 4 * kFloat)
    {
        if (std::memcmp(stored + pixel, data + pixel + kFloat, 3 * kFloat) != 0 ||
            std::memcmp(stored + pixel + 3 * kFloat, data + pixel, kFloat) != 0)
            return false;
    }
    return true;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

GfxDeviceMetal* s_Device = nullptr;
} // namespace texturefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    texturefuzz::s_Device = new GfxDeviceMetal(mtl::Device::CreateSystemDefaultDevice());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    using namespace texturefuzz;
    if (size < kHeaderSize)
        return 0;
    const TextureDimension dimension = kDimensions[input[0] & 3];
    const int32_t colorSpace = (input[0] >> 2) & 1;
    const bool region = (input[0] & 8) != 0;
    const int32_t format = input[1];
    const int32_t width = 1 + input[2] % 64;
    const int32_t height = dimension == kTexDimCube ? width : 1 + input[3] % 64;
    const int32_t depth = 1 + input[4] % 8;
    const int32_t mipCount = input[5] % 10;
    const size_t sliceStride = size_t(input[6]) | size_t(input[7]) << 8;
    const uint8_t* const data = input + kHeaderSize;
    const size_t dataSize = size - kHeaderSize;

    GfxDeviceMetal& device = *s_Device;
    device.UploadTexture(kTexture, dimension, width, height, depth, format, data, dataSize, sliceStride, mipCount,
                         colorSpace);
    const std::shared_ptr<mtl::Texture> texture = device.TextureForId(kTexture);
    if (texture)
    {
        Check(texture->LevelWidth(0) == uint32_t(width));
        const bool asGiven =
            std::find(std::begin(kStoredAsGiven), std::end(kStoredAsGiven), format) != std::end(kStoredAsGiven);
        const size_t imageBytes = size_t(width) * size_t(height) * size_t(GetBytesPerPixel(TextureFormat(format)));
        const bool argbFloat = format == kTexFormatARGBFloat;
        if ((asGiven || argbFloat) && dimension == kTexDim2D && imageBytes <= dataSize)
        {
            static std::vector<uint8_t> s_Stored;
            s_Stored.resize(imageBytes);
            Check(texture->GetBytes(s_Stored.data(), imageBytes / size_t(height),
                                    {0, 0, uint32_t(width), uint32_t(height)}, 0));
            Check(argbFloat ? HoldsArgbFloatsAsRgba(s_Stored.data(), data, imageBytes)
                            : std::memcmp(s_Stored.data(), data, imageBytes) == 0);
        }
        if (region)
        {
            const int32_t side = 1 + input[11] % 32;
            device.UploadTextureSubData2D(kTexture, {data, uint64_t(dataSize)}, input[8] % 8, input[9] % 64,
                                          input[10] % 64, side, side, format, colorSpace);
        }
    }
    device.DeleteTexture(kTexture);
    return 0;
}
