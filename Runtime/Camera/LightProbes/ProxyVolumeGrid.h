#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeProxyVolume.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

// An automatic grid axis for size x density probes: the nearer of the two powers of two around the rounded
// count, ties going to the larger, at least 1.
int32_t AutomaticProxyAxisResolution(float sizeTimesDensity);
// The volume's grid from its settings and its box size (local scale applied), before the 32 limit.
void ComputeProxyResolution(const LightProbeProxyVolume& volume, const Vector3f& size, int32_t resolution[3]);

// The box the cells sample: on-faces placement widens each half-extent by N / (N - 1).
AABB ProxySamplingBox(const AABB& localBounds, const int32_t resolution[3], ProxyVolumeProbePositionMode mode);
// The centre of cell (x, y, z) of the sampling box, before the volume matrix.
Vector3f ProxyCellPosition(const AABB& samplingBox, const int32_t resolution[3], int32_t x, int32_t y, int32_t z);

// The texel index of the cell's colour channel (0 red, 1 green, 2 blue) in the coefficient texture.
inline int32_t ProxyTexelIndex(const int32_t resolution[3], int32_t x, int32_t y, int32_t z, int32_t channel)
{
    const int32_t X = resolution[0];
    return x + channel * X + 4 * X * y + 4 * X * resolution[1] * z;
}
// The first two SH bands of one colour channel as the texel holds them.
void PackProxyTexel(const SphericalHarmonicsL2& sh, int32_t channel, bool floatFormatSupported, float texel[4]);
