#include "Runtime/Camera/Shadows/ShadowMapSize.h"

#include <algorithm>

#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace shadowmapsizedetail
{
constexpr int32_t kMaxResolutionLevel = 3;
constexpr float kLargeVideoMemoryMB = 480.0f;
constexpr float kDirectionalScreenScale = 3.8f;

// Wide enough that no 32-bit input wraps to 0.
uint64_t NextPowerOfTwo(uint64_t value)
{
    value -= 1;
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    value |= value >> 32;
    return value + 1;
}

int32_t Clamp(uint64_t size, int32_t lower, int32_t upper)
{
    // The lower limit wins over a smaller upper one.
    return size < uint64_t(lower) ? lower : int32_t(std::min(size, uint64_t(upper)));
}
} // namespace shadowmapsizedetail

namespace smsd = shadowmapsizedetail;

int32_t ComputeShadowResolutionShift(int32_t lightLevel, int32_t qualityLevel)
{
    const int32_t level = lightLevel == kShadowResolutionFromQuality ? qualityLevel : lightLevel;
    return smsd::kMaxResolutionLevel - std::clamp(level, 0, smsd::kMaxResolutionLevel);
}

int32_t CalculateShadowMapSize(const ShadowCullingData& camera, LightType type, const Vector2f& projectedSize,
                               int32_t resolutionShift, int32_t customResolution)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool largeMemory = caps.videoMemoryMB >= smsd::kLargeVideoMemoryMB;
    const float screenSize = std::max(projectedSize.x * camera.pixelWidth, projectedSize.y * camera.pixelHeight);
    const bool custom = customResolution > 0;
    const uint64_t customSize = custom ? smsd::NextPowerOfTwo(uint64_t(customResolution)) : 0;
    switch (type)
    {
    case kLightSpot:
    {
        const uint64_t size =
            custom ? customSize : smsd::NextPowerOfTwo(uint32_t(int32_t(2.0f * screenSize))) >> resolutionShift;
        return smsd::Clamp(size, 16, std::min(largeMemory ? 2048 : 1024, caps.maxRenderTextureSize));
    }
    case kLightDirectional:
    {
        const float viewSize = float(int32_t(std::max(camera.pixelWidth, camera.pixelHeight)));
        const uint64_t size =
            custom
                ? customSize
                : smsd::NextPowerOfTwo(uint32_t(int32_t(viewSize * smsd::kDirectionalScreenScale))) >> resolutionShift;
        const int32_t memoryLimit = largeMemory ? (resolutionShift == 0 ? 4096 : 2048) : 1024;
        return smsd::Clamp(size, 32, std::min(memoryLimit, caps.maxRenderTextureSize));
    }
    case kLightPoint:
    {
        const uint64_t size =
            custom ? customSize : smsd::NextPowerOfTwo(uint32_t(int32_t(screenSize))) >> resolutionShift;
        return smsd::Clamp(size, 16, std::min(largeMemory ? 1024 : 512, caps.maxCubemapSize));
    }
    default:
        return 128;
    }
}
