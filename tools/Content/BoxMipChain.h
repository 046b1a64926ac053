#pragma once
#include <cstdint>
#include <vector>

// Appends levels 1 .. levelCount - 1 to the pixels of level 0 (width x height pixels of channels 8-bit
// channels, rows packed), each level max(1, size / 2) on a side and each of its pixels the rounded mean of the
// 2x2 pixels above it; where an odd edge has no second pixel the edge pixel is taken again.
void AppendBoxMipChain(std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t channels,
                       int32_t levelCount);
