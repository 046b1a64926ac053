#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Core/Math/Vector2.h"

struct ShadowCullingData;

// A light's stored resolution level that defers to the quality level's.
constexpr int32_t kShadowResolutionFromQuality = -1;

// 3 − level, where level is the light's own or, when that is -1, the quality level's. The level is
// clamped to 0…3 first: a stored level above 3 would shift the map size by a negative amount.
int32_t ComputeShadowResolutionShift(int32_t lightLevel, int32_t qualityLevel);

// The square shadow map size in texels of a light seen by the camera: from the custom resolution when it
// is positive, else from the light's projected size on screen (viewport units) shifted down by the
// resolution shift; clamped to what the device and its video memory allow.
int32_t CalculateShadowMapSize(const ShadowCullingData& camera, LightType type, const Vector2f& projectedSize,
                               int32_t resolutionShift, int32_t customResolution);
