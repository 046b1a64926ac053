#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// Mip chains shared by the texture classes: how many levels a full chain has, and rebuilding the
// smaller levels of a chain from its first. Stateless; any thread.

// Rebuilds levels 1.. of a chain laid out level after level (each level slice after slice, row after
// row) from level 0 with a 2x2x2 box filter: 8-bit and packed channels are averaged pair by pair with
// truncation, half floats and floats in float. Formats without a channel layout (compressed ones and
// the two-byte codes 9 and 21) are left as they are. A zero side is reported and changes nothing.
void BuildMipMaps(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount);

// Bytes of level `level` of a width x height x depth volume of an uncompressed format.
int64_t ComputeVolumeLevelSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t level);
// Bytes of levels 0..mipCount-1 of the volume.
int64_t ComputeVolumeMipChainSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount);
