#include "Runtime/Camera/Lighting/VertexLightRecord.h"

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"

namespace vertexlightdetail
{
constexpr int kActiveColorSpaceLinear = 1;
constexpr float kQuadraticFalloff = 25.0f;

Vector4f Column(const Matrix4x4f& m, int column, float w)
{
    return Vector4f(m.Get(0, column), m.Get(1, column), m.Get(2, column), w);
}
} // namespace vertexlightdetail

namespace vld = vertexlightdetail;

void FillVertexLightRecord(SharedLightData& light)
{
    VertexLightRecord& record = light.m_VertexLight;
    record.type = light.m_Type;
    const ColorRGBAf& c = light.m_Color;
    const float i = light.m_Intensity;
    record.color = Vector4f(c.r * i, c.g * i, c.b * i, c.a * i);
    if (ActiveColorSpaceSetting() == vld::kActiveColorSpaceLinear)
    {
        record.color.x = GammaToLinearSpace(record.color.x);
        record.color.y = GammaToLinearSpace(record.color.y);
        record.color.z = GammaToLinearSpace(record.color.z);
    }
    const Matrix4x4f& m = light.m_LocalToWorld;
    switch (light.m_Type)
    {
    case kLightSpot:
    case kLightPoint:
        record.position = vld::Column(m, 3, 1.0f);
        record.spotDirection = light.m_Type == kLightSpot ? vld::Column(m, 2, 0.0f) : Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
        record.range = light.m_Range;
        record.quadraticAttenuation = vld::kQuadraticFalloff / (light.m_Range * light.m_Range);
        record.spotAngle = light.m_Type == kLightSpot ? light.m_SpotAngle : -1.0f;
        break;
    case kLightDirectional:
        record.position = vld::Column(m, 2, 0.0f);
        record.spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
        record.range = light.m_Range;
        record.quadraticAttenuation = 0.0f;
        record.spotAngle = -1.0f;
        break;
    case kLightArea:
        record.range = light.m_AreaRange;
        break;
    default:
        ErrorStringObject("Unsupported light type", light.m_LightInstanceID);
        record.range = light.m_Range;
        break;
    }
}
