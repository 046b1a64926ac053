#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector4.h"

class SharedLightData;

// A light's shader-facing constants, recomputed at every refresh of its data; per-draw set-up reads them.
// Neutral until the first refresh.
struct VertexLightRecord
{
    // The world position (w = 1), or for a directional light its forward axis (w = 0).
    Vector4f position = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    Vector4f spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
    // Intensity times colour, converted to linear r, g and b in linear projects.
    Vector4f color = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    float range = 0.0f;
    float quadraticAttenuation = 0.0f;
    // Degrees; -1 when not a spot light.
    float spotAngle = -1.0f;
    int32_t type = 1;
};
static_assert(sizeof(VertexLightRecord) == 64);

void FillVertexLightRecord(SharedLightData& light);
