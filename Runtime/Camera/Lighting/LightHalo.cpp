#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace lighthalodetail
{
// The render settings' own default, for lights drawn without any.
constexpr float kDefaultHaloStrength = 0.5f;
} // namespace lighthalodetail

void Light::UpdateHalo()
{
    HaloList* halos = HaloListInstance();
    if (halos == nullptr)
        return;
    GameObject* gameObject = GetGameObjectPtr();
    const SharedLightData& data = *m_SharedData;
    if (!data.m_DrawHalo || gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled())
    {
        if (m_HaloHandle != 0)
        {
            halos->RemoveHalo(m_HaloHandle);
            m_HaloHandle = 0;
        }
        return;
    }
    if (m_HaloHandle == 0)
        m_HaloHandle = halos->AddHalo();
    HaloRecord* halo = halos->FindHalo(m_HaloHandle);
    if (halo == nullptr)
        return;
    const RenderSettings* settings = GetRenderSettings();
    const float strength = settings != nullptr ? settings->m_HaloStrength : lighthalodetail::kDefaultHaloStrength;
    const float scale = data.m_Intensity * LinearToGammaSpace(strength);
    const ColorRGBAf& c = data.m_Color;
    halo->color = ColorRGBA32FromColorRGBAf(ColorRGBAf(c.r * scale, c.g * scale, c.b * scale, c.a * scale));
    const float extent = data.m_Type == kLightArea ? std::max(data.m_AreaSize.x, data.m_AreaSize.y) : data.m_Range;
    halo->size = strength * extent;
    halo->worldPosition = data.m_LocalToWorld.GetPosition();
    halo->layerMask = 1u << (gameObject->GetLayer() & 31u);
}
