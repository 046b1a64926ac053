#include "Runtime/Camera/Lighting/SharedLightData.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Transform/Transform.h"

namespace sharedlightdetail
{
constexpr float kPi = 3.14159265358979323846f;
// An area light's range is where its light falls to this intensity.
constexpr float kAreaLightCutoff = 0.005f;

bool IsExactlyCubemap(const Texture& texture)
{
    return texture.GetTypeRecord() == Cubemap::GetStaticTypeRecord();
}

float NotNegative(float value)
{
    return value < 0.0f ? 0.0f : value;
}
} // namespace sharedlightdetail

namespace sld = sharedlightdetail;

SharedLightData::SharedLightData(MemLabel label) : m_CommandBuffers(kLightEventCount), m_Label(label)
{
    m_LocalToWorld.MakeIdentity();
    m_WorldToLocal.MakeIdentity();
}

SharedLightData::SharedLightData(const SharedLightData& other)
    : ThreadSharedObject(), m_LightInstanceID(other.m_LightInstanceID), m_Color(other.m_Color),
      m_CullingMask(other.m_CullingMask), m_Type(other.m_Type), m_Intensity(other.m_Intensity), m_Range(other.m_Range),
      m_AreaSize(other.m_AreaSize), m_SpotAngle(other.m_SpotAngle), m_CookieSize(other.m_CookieSize),
      m_SpotCotangent(other.m_SpotCotangent), m_SpotInverseCosine(other.m_SpotInverseCosine),
      m_RenderMode(other.m_RenderMode), m_Lightmapping(other.m_Lightmapping), m_HasCookie(other.m_HasCookie),
      m_DrawHalo(other.m_DrawHalo), m_BakedIndex(other.m_BakedIndex), m_Cookie(other.m_Cookie),
      m_CookieBinding(other.m_CookieBinding), m_Shadows(other.m_Shadows), m_VertexLight(other.m_VertexLight),
      m_LinearColor(other.m_LinearColor), m_AreaRange(other.m_AreaRange), m_CommandBuffers(other.m_CommandBuffers),
      m_LocalToWorld(other.m_LocalToWorld), m_WorldToLocal(other.m_WorldToLocal), m_Label(other.m_Label)
{
}

void SharedLightData::ResetToDefaults()
{
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Type = kLightPoint;
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_AreaSize = Vector2f(1.0f, 1.0f);
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_SpotCotangent = 3.7320507f;
    m_SpotInverseCosine = 1.0352762f;
    m_RenderMode = 0;
    m_Lightmapping = kLightmappingBaked;
    m_HasCookie = false;
    m_DrawHalo = false;
    m_Shadows = ShadowSettings();
    m_LinearColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_AreaRange = 7.0533681f;
}

void SharedLightData::Precalc()
{
    const Texture* cookie = m_Cookie.Dereference();
    m_HasCookie = cookie != nullptr;
    m_CookieBinding = FillTextureBinding(cookie, SheetTextureIdMode::kOwnId);
    m_LinearColor = ColorRGBAf(GammaToLinearSpace(m_Intensity * m_Color.r), GammaToLinearSpace(m_Intensity * m_Color.g),
                               GammaToLinearSpace(m_Intensity * m_Color.b), m_Intensity * m_Color.a);
    const float halfAngle = (m_SpotAngle * 0.5f / 360.0f) * 2.0f * sld::kPi;
    m_SpotCotangent = std::cos(halfAngle) / std::sin(halfAngle);
    m_SpotInverseCosine = 1.0f / std::cos(halfAngle);
    // A light dimmer than the cut-off reaches nowhere; the square root of a negative value would be NaN.
    const float reach = std::max(m_Intensity / sld::kAreaLightCutoff - 1.0f, 0.0f);
    m_AreaRange = std::sqrt(reach) * std::max(m_AreaSize.x, m_AreaSize.y) * 0.5f;
    FillVertexLightRecord(*this);
}

void SharedLightData::CheckConsistency()
{
    if (Texture* cookie = m_Cookie.Dereference())
    {
        const bool cube = sld::IsExactlyCubemap(*cookie);
        if ((m_Type == kLightPoint) != cube)
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetWidth() != cookie->GetHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", m_LightInstanceID);
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Type = std::clamp<int32_t>(m_Type, kLightSpot, kLightArea);
    const uint32_t mode = uint32_t(m_Lightmapping);
    if (!std::has_single_bit(mode) || mode > uint32_t(kLightmappingBaked))
        m_Lightmapping = kLightmappingBaked;
    m_Range = sld::NotNegative(m_Range);
    m_AreaSize.x = sld::NotNegative(m_AreaSize.x);
    m_AreaSize.y = sld::NotNegative(m_AreaSize.y);
    m_CookieSize = sld::NotNegative(m_CookieSize);
    m_SpotAngle = std::max(std::min(m_SpotAngle, 179.0f), 1.0f);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_NormalBias = std::clamp(m_Shadows.m_NormalBias, 0.0f, 3.0f);
    const float lowestNearPlane = std::min(m_Range * 0.01f, 0.1f);
    m_Shadows.m_NearPlane =
        m_Shadows.m_NearPlane < lowestNearPlane ? lowestNearPlane : std::min(m_Shadows.m_NearPlane, 10.0f);
    m_Shadows.m_Strength = std::clamp(m_Shadows.m_Strength, 0.0f, 1.0f);
}

void SharedLightData::SetTransform(const Transform& transform)
{
    m_LocalToWorld = transform.GetLocalToWorldMatrixNoScale();
    m_WorldToLocal = transform.GetWorldToLocalMatrixNoScale();
}
