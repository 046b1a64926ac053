#include "Runtime/Camera/Shadows/ShadowSplitDistances.h"

#include <algorithm>

int32_t ComputeShadowCascadeCount(LightType type, bool orthographicCamera, bool cascadedTier, int32_t qualityCascades)
{
    if (type != kLightDirectional || orthographicCamera || !cascadedTier)
        return 1;
    return std::clamp(qualityCascades, 1, kMaxShadowCascades);
}

ShadowSplitDistances ComputeShadowSplitDistances(int32_t cascadeCount, float nearDistance, float farDistance,
                                                 float cascade2Split, const Vector3f& cascade4Split)
{
    const int32_t n = std::clamp(cascadeCount, 1, kMaxShadowCascades);
    ShadowSplitDistances splits{};
    splits.distances[0] = nearDistance;
    splits.distances[n] = farDistance;
    splits.fractions[0] = 0.0f;
    splits.fractions[n] = 1.0f;
    if (n == 4)
    {
        splits.fractions[1] = cascade4Split.x;
        splits.fractions[2] = cascade4Split.y;
        splits.fractions[3] = cascade4Split.z;
    }
    else if (n == 2)
    {
        splits.fractions[1] = cascade2Split;
    }
    for (int32_t k = 1; k < n; ++k)
        splits.distances[k] = nearDistance + (farDistance - nearDistance) * splits.fractions[k];
    for (int32_t k = n; k < kMaxShadowCascades; ++k)
    {
        splits.distances[k + 1] = splits.distances[k] * 1.01f;
        splits.fractions[k + 1] = splits.fractions[k] * 1.01f;
    }
    return splits;
}
