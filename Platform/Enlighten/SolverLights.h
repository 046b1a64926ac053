#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
enum LightKind : int32_t
{
    kSpotlight = 0,
    kPointLight = 1,
    kDirectionalLight = 2,
};

// One light as the solver takes it. A spot light uses every field; a point light all but the direction
// and the angles; a directional light its direction, colour and a marker of -1 (0 for the others). The
// falloff table (16 entries) is the host's and outlives the light.
struct LightRecord
{
    int32_t m_Kind = kPointLight;
    float m_Position[4] = {};
    float m_Direction[4] = {};
    float m_Colour[4] = {};
    float m_Range = 0.0f;
    float m_SpotAngle = 0.0f;
    float m_InnerAngle = 0.0f;
    const float* m_FalloffTable = nullptr;
    int32_t m_DirectionalMarker = 0;
    Geo::GeoGuid m_Guid;
};

// The sky the solver lights with: six square faces of resolution x resolution texels of four floats.
struct EnvironmentRecord
{
    Geo::GeoGuid m_Guid;
    int32_t m_Resolution = 0;
    std::vector<float> m_Faces;
};
} // namespace Enlighten
