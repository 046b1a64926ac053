#include "Runtime/Graphics/TextureSizes.h"

#include <algorithm>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/TextureFormatUtilities.h"

bool IsPowerOfTwoSize(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

int32_t NextPowerOfTwo(int32_t value)
{
    uint32_t power = 1;
    while (power < uint32_t(std::max(value, 1)) && power < 0x80000000u)
        power <<= 1;
    return int32_t(std::min<uint32_t>(power, 0x40000000u));
}

// The capability table has no flag for devices that need power-of-two compressed textures, so
// compressed sizes follow the same rule as the others.
int32_t ComputeDeviceTextureSize(int32_t size, bool mipmapped, TextureFormat format)
{
    const int64_t block = std::max(GetTextureFormatBlockSize(format), 1);
    const int32_t blocked = int32_t(std::min<int64_t>((int64_t(size) + block - 1) / block * block, 0x40000000));
    const int32_t level = GraphicsCapsInstance() != nullptr ? GraphicsCapsInstance()->npotTextureLevel : 0;
    const bool keeps = mipmapped ? level >= 2 : level > 0;
    return keeps || IsPowerOfTwoSize(blocked) ? blocked : NextPowerOfTwo(blocked);
}

int64_t ComputeVolumeLevelSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t level)
{
    const int64_t w = std::max(1, width >> level), h = std::max(1, height >> level), d = std::max(1, depth >> level);
    return w * h * d * GetBytesPerPixel(format);
}

int64_t ComputeVolumeMipChainSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount)
{
    int64_t total = 0;
    for (int32_t level = 0; level < mipCount; ++level)
        total += ComputeVolumeLevelSize(width, height, depth, format, level);
    return total;
}
