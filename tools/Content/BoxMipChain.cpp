#include "tools/Content/BoxMipChain.h"

#include <algorithm>

void AppendBoxMipChain(std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t channels,
                       int32_t levelCount)
{
    size_t level = 0;
    for (int32_t k = 1; k < levelCount; k++)
    {
        const int32_t nextWidth = std::max(1, width / 2);
        const int32_t nextHeight = std::max(1, height / 2);
        const size_t next = pixels.size();
        pixels.resize(next + size_t(nextWidth) * size_t(nextHeight) * size_t(channels));
        const auto at = [&](int32_t x, int32_t y, int32_t channel) {
            return uint32_t(
                pixels[level + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(channel)]);
        };
        uint8_t* out = pixels.data() + next;
        for (int32_t y = 0; y < nextHeight; y++)
        {
            const int32_t y0 = 2 * y, y1 = std::min(2 * y + 1, height - 1);
            for (int32_t x = 0; x < nextWidth; x++)
            {
                const int32_t x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
                for (int32_t c = 0; c < channels; c++)
                    *out++ = uint8_t((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
            }
        }
        level = next;
        width = nextWidth;
        height = nextHeight;
    }
}
