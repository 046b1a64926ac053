#include "Runtime/GI/GISolverLight.h"

#include <cmath>
#include <numbers>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/Enlighten/GIGuid.h"

namespace
{
// Normalised distances of the table's entries 2 to 14.
constexpr float kFalloffDistances[] = {0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f,
                                       0.2857143f,  0.25f,       0.21821789f, 0.18898223f, 0.1611646f,
                                       0.13363062f, 0.10482848f, 0.07142857f};
// The inner cone's tangent share of the outer cone's.
constexpr float kInnerConeShare = 0.71875f;

// The lights' attenuation of a squared normalised distance: the inverse-square curve, faded to 0
// over the last stretch of the range.
float Attenuation(float squaredDistance)
{
    const float b = 1.0f / (1.0f + 25.0f * squaredDistance);
    if (squaredDistance < 0.64f)
        return b;
    if (squaredDistance > 1.0f)
        return 0.0f;
    return b * (1.0f - (squaredDistance - 0.64f) / 0.36f);
}
} // namespace

void ComputeLightFalloffTable(float (&table)[kLightFalloffTableSize])
{
    for (float& entry : table)
        entry = 0.0f;
    table[kLightFalloffTableSize - 1] = 1.0f;
    for (int i = 2; i < kLightFalloffTableSize - 1; ++i)
    {
        const float t = kFalloffDistances[i - 2];
        table[i] = Attenuation(t * t);
    }
}

bool MakeSolverLight(const Light& light, const Hash128& guid, const float* falloffTable, Enlighten::LightRecord& record)
{
    const SharedLightData& data = light.GetSharedData();
    switch (data.m_Type)
    {
    case kLightSpot:
        record.m_Kind = Enlighten::kSpotlight;
        break;
    case kLightDirectional:
        record.m_Kind = Enlighten::kDirectionalLight;
        break;
    case kLightPoint:
        record.m_Kind = Enlighten::kPointLight;
        break;
    default:
        return false;
    }
    const float bounce = light.GetBounceIntensity();
    if (bounce == 0.0f)
        return false;
    const float scale = data.m_Intensity * bounce;
    record.m_Colour[0] = GammaToLinearSpace(data.m_Color.r * scale);
    record.m_Colour[1] = GammaToLinearSpace(data.m_Color.g * scale);
    record.m_Colour[2] = GammaToLinearSpace(data.m_Color.b * scale);
    record.m_Colour[3] = data.m_Color.a * scale;
    record.m_Guid = GuidFromHash(guid);
    if (record.m_Kind == Enlighten::kDirectionalLight)
        record.m_DirectionalMarker = -1;
    else
    {
        const Vector3f position = data.m_LocalToWorld.GetPosition();
        record.m_Position[0] = position.x;
        record.m_Position[1] = position.y;
        record.m_Position[2] = position.z;
        record.m_Position[3] = 1.0f;
        record.m_Range = data.m_Range;
        record.m_FalloffTable = falloffTable;
    }
    if (record.m_Kind != Enlighten::kPointLight)
    {
        // The placement is a rotation and a position: its third column is the light's forward axis.
        const Matrix4x4f& placement = data.m_LocalToWorld;
        const float forward[3] = {placement[8], placement[9], placement[10]};
        const float length = std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
        for (int i = 0; i < 3; ++i)
            record.m_Direction[i] = length > 0.0f ? forward[i] / length : 0.0f;
    }
    if (record.m_Kind == Enlighten::kSpotlight)
    {
        record.m_SpotAngle = data.m_SpotAngle / 360.0f * 2.0f * std::numbers::pi_v<float>;
        record.m_InnerAngle = 2.0f * std::atan(std::tan(record.m_SpotAngle / 2.0f) * kInnerConeShare);
    }
    return true;
}
