#include "Runtime/Camera/LightProbes/ProxyVolumeGrid.h"

#include <algorithm>
#include <cmath>

int32_t AutomaticProxyAxisResolution(float sizeTimesDensity)
{
    const float rounded = std::floor(sizeTimesDensity + 0.5f);
    const uint32_t n = rounded > 0.0f ? uint32_t(std::min(rounded, 4294967040.0f)) : 0u;
    uint64_t power = 1;
    while (power < n)
        power <<= 1;
    const int64_t half = int64_t(power / 2);
    const int64_t value = int64_t(n) - half < int64_t(power) - int64_t(n) ? half : int64_t(power);
    return int32_t(std::clamp<int64_t>(value, 1, INT32_MAX));
}

void ComputeProxyResolution(const LightProbeProxyVolume& volume, const Vector3f& size, int32_t resolution[3])
{
    if (volume.resolutionMode == kProxyResolutionCustom)
    {
        resolution[0] = std::max(volume.gridResolutionX, 1);
        resolution[1] = std::max(volume.gridResolutionY, 1);
        resolution[2] = std::max(volume.gridResolutionZ, 1);
        return;
    }
    const float density = std::clamp(volume.probeDensity, 0.01f, 1.0f);
    resolution[0] = AutomaticProxyAxisResolution(size.x * density);
    resolution[1] = AutomaticProxyAxisResolution(size.y * density);
    resolution[2] = AutomaticProxyAxisResolution(size.z * density);
}

AABB ProxySamplingBox(const AABB& localBounds, const int32_t resolution[3], ProxyVolumeProbePositionMode mode)
{
    AABB box = localBounds;
    if (mode != kProxyProbePositionsOnFaces)
        return box;
    float* extents[3] = {&box.m_Extent.x, &box.m_Extent.y, &box.m_Extent.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const int32_t n = resolution[axis];
        if (n > 1)
            *extents[axis] *= float(n) / float(n - 1);
    }
    return box;
}

Vector3f ProxyCellPosition(const AABB& samplingBox, const int32_t resolution[3], int32_t x, int32_t y, int32_t z)
{
    const Vector3f min = samplingBox.GetMin();
    const Vector3f size = samplingBox.m_Extent * 2.0f;
    return Vector3f(min.x + (float(x) + 0.5f) / float(resolution[0]) * size.x,
                    min.y + (float(y) + 0.5f) / float(resolution[1]) * size.y,
                    min.z + (float(z) + 0.5f) / float(resolution[2]) * size.z);
}

void PackProxyTexel(const SphericalHarmonicsL2& sh, int32_t channel, bool floatFormatSupported, float texel[4])
{
    const float constant = sh.Get(channel, 0) - sh.Get(channel, 6);
    if (floatFormatSupported)
    {
        texel[0] = sh.Get(channel, 3);
        texel[1] = sh.Get(channel, 1);
        texel[2] = sh.Get(channel, 2);
        texel[3] = constant;
        return;
    }
    texel[0] = constant;
    texel[1] = sh.Get(channel, 3);
    texel[2] = sh.Get(channel, 1);
    texel[3] = sh.Get(channel, 2);
}
