#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Core/Math/Vector3.h"

constexpr int32_t kMaxShadowCascades = 4;

// 1, 2 or 4 for a directional light under a perspective camera when the graphics tier uses cascades (the
// quality level's count, kept within 1…4); 1 otherwise.
int32_t ComputeShadowCascadeCount(LightType type, bool orthographicCamera, bool cascadedTier, int32_t qualityCascades);

// Where the cascades start and end along the camera's depth, as distances from near to far and as fractions
// of that range. The entries past the last cascade keep growing by 1 % so that each slot stays ordered.
struct ShadowSplitDistances
{
    float distances[kMaxShadowCascades + 1];
    float fractions[kMaxShadowCascades + 1];
};
ShadowSplitDistances ComputeShadowSplitDistances(int32_t cascadeCount, float nearDistance, float farDistance,
                                                 float cascade2Split, const Vector3f& cascade4Split);
