#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// Fills levels 1 .. ComputeMipCount - 1 of a chain whose level 0 starts at data, each level packed
// right after the one before (width x height x depth pixels). Each level is the bilinear halving of
// the one above; in a volume, the two source slices of each destination slice are halved apart and
// averaged. The memory must hold the whole chain, or the first levelCount levels of it when that is
// smaller (a stored texture may keep fewer levels than its size has). An empty width or height is
// reported and skipped.
void BuildMipChain(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format,
                   int32_t levelCount = INT32_MAX);
