#include "Runtime/GI/GIImageDilation.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GI/Enlighten/TexelIdMap.h"

namespace
{
// Small images are dilated on the stack.
constexpr size_t kStackScratchBytes = 2000;

int32_t Identifier(const TexelIdMap* map, int32_t width, int32_t x, int32_t y)
{
    return map->m_Values[size_t(y) * size_t(width) + size_t(x)];
}
} // namespace

void DilateGIImage(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, const TexelIdMap* map)
{
    // A map of another size does not describe these texels.
    if (map != nullptr && (map->m_Values == nullptr || map->m_Width != width || map->m_Height != height))
        map = nullptr;
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            if (source[at + 3] != 0)
            {
                std::memcpy(destination + at, source + at, 4);
                continue;
            }
            int count = 0;
            float total = 0.0f, sums[3] = {};
            for (int32_t ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
            {
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
                {
                    const uint8_t* neighbour = source + (size_t(ny) * size_t(width) + size_t(nx)) * 4;
                    if (neighbour[3] == 0 ||
                        (map != nullptr && Identifier(map, width, nx, ny) != Identifier(map, width, x, y)))
                        continue;
                    const float alpha = float(neighbour[3]) / 255.0f;
                    ++count;
                    total += alpha;
                    for (int c = 0; c < 3; ++c)
                        sums[c] += alpha * (float(neighbour[c]) / 255.0f);
                }
            }
            if (count == 0)
                continue;
            const float inverse = 1.0f / total;
            for (int c = 0; c < 3; ++c)
                destination[at + size_t(c)] = uint8_t(sums[c] * inverse * 255.0f);
            destination[at + 3] = uint8_t(total * (1.0f / float(count)) * 255.0f);
        }
    }
}

void HalveGIImage(uint8_t* pixels, int32_t width, int32_t height)
{
    const int32_t halfWidth = width / 2, halfHeight = height / 2;
    // Each output texel lies at or before the texels it reads, which are not read again: in place works.
    for (int32_t y = 0; y < halfHeight; ++y)
    {
        for (int32_t x = 0; x < halfWidth; ++x)
        {
            const uint8_t* top = pixels + (size_t(2 * y) * size_t(width) + size_t(2 * x)) * 4;
            const uint8_t* bottom = top + size_t(width) * 4;
            uint8_t* out = pixels + (size_t(y) * size_t(halfWidth) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t((top[c] + top[4 + c] + bottom[c] + bottom[4 + c]) / 4);
        }
    }
}

bool DilateAndDownsample(const uint8_t* image, int32_t width, int32_t height, int32_t halvings, int32_t dilations,
                         uint8_t* output, const TexelIdMap* map)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    alignas(16) uint8_t stack[2][kStackScratchBytes];
    uint8_t* heap = nullptr;
    uint8_t* current = stack[0];
    uint8_t* other = stack[1];
    if (bytes > kStackScratchBytes)
    {
        heap = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTempAlloc, bytes * 2, 16));
        if (heap == nullptr)
            return false;
        current = heap;
        other = heap + bytes;
    }
    std::memset(other, 0, bytes);
    std::memcpy(current, image, bytes);
    for (int32_t pass = 0; pass < dilations; ++pass)
    {
        DilateGIImage(current, other, width, height, map);
        std::swap(current, other);
    }
    for (int32_t halving = 0; halving < halvings; ++halving)
    {
        HalveGIImage(current, width, height);
        width /= 2;
        height /= 2;
    }
    std::memcpy(output, current, size_t(width) * size_t(height) * 4);
    TESSALY_FREE(kMemTempAlloc, heap);
    return true;
}
