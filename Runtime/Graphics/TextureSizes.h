#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// Size rules every texture class shares: the sizes the device holds.
// Read the device's capability table; main thread.

bool IsPowerOfTwoSize(int32_t value);
// The smallest power of two at least value; 1 for values below 1.
int32_t NextPowerOfTwo(int32_t value);

// One side as the device holds it: whole blocks of the format, then the next power of two unless the
// device takes this size (a mipmapped one only with full non-power-of-two support).
int32_t ComputeDeviceTextureSize(int32_t size, bool mipmapped, TextureFormat format);

// Bytes of level `level` of a width x height x depth volume of an uncompressed format.
int64_t ComputeVolumeLevelSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t level);
// Bytes of levels 0..mipCount-1 of the volume.
int64_t ComputeVolumeMipChainSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount);
