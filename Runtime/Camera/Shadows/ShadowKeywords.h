#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowProjection.h"

class KeywordBitSet;

// The shadow keywords a light's shadows select: SHADOWS_SOFT for soft shadows where allowed,
// SHADOWS_SPLIT_SPHERES for a stable-fit directional light, and one of SHADOWS_SCREEN, SHADOWS_CUBE
// (point lights) or SHADOWS_DEPTH.
void SetShadowKeywords(KeywordBitSet& keywords, LightType lightType, int32_t shadowType, ShadowProjection projection,
                       bool screenSpace, bool softShadowsAllowed);
// Clears the six shadow keywords.
void ClearShadowKeywords(KeywordBitSet& keywords);
