#include "Runtime/Camera/Lighting/LightPropertyBinding.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Files/CRC32.h"

namespace lightpropertybindingdetail
{
// The properties in the order of their hashes; a bound curve keeps its property's path hash.
enum LightProperty : int32_t
{
    kColorR,
    kColorG,
    kColorB,
    kColorA,
    kCookieSize,
    kDrawHalo,
    kIntensity,
    kRange,
    kShadowStrength,
    kShadowBias,
    kShadowNormalBias,
    kShadowNearPlane,
    kSpotAngle,
    kPropertyCount,
    kNoProperty = -1,
};

constexpr const char* kPaths[kPropertyCount] = {
    "m_Color.r",
    "m_Color.g",
    "m_Color.b",
    "m_Color.a",
    "m_CookieSize",
    "m_DrawHalo",
    "m_Intensity",
    "m_Range",
    "m_Shadows.m_Strength",
    "m_Shadows.m_Bias",
    "m_Shadows.m_NormalBias",
    "m_Shadows.m_NearPlane",
    "m_SpotAngle",
};

constexpr int32_t kBoolTypeID = 100001;
constexpr int32_t kFloatTypeID = 100002;

uint32_t PathHash(const char* path)
{
    return ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path));
}

class LightPropertyBinding : public IAnimationBinding
{
public:
    LightPropertyBinding()
    {
        for (int32_t i = 0; i < kPropertyCount; ++i)
            m_Hashes[i] = PathHash(kPaths[i]);
    }

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool, BoundCurve& bound) const override
    {
        bound.attributeHash = PathHash(attribute);
        return PropertyOf(bound.attributeHash) != kNoProperty;
    }
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;

private:
    LightProperty PropertyOf(uint32_t hash) const
    {
        const uint32_t* found = std::find(m_Hashes, m_Hashes + kPropertyCount, hash);
        return found != m_Hashes + kPropertyCount ? static_cast<LightProperty>(found - m_Hashes) : kNoProperty;
    }
    static Light* LightOf(const BoundCurve& bound) { return static_cast<Light*>(bound.targetObject); }

    uint32_t m_Hashes[kPropertyCount];
};

LightPropertyBinding* s_Binding = nullptr;

float LightPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    const SharedLightData& data = LightOf(bound)->GetSharedData();
    switch (PropertyOf(static_cast<uint32_t>(bound.propertyIndex)))
    {
    case kColorR:
        return data.m_Color.r;
    case kColorG:
        return data.m_Color.g;
    case kColorB:
        return data.m_Color.b;
    case kColorA:
        return data.m_Color.a;
    case kCookieSize:
        return data.m_CookieSize;
    case kDrawHalo:
        return data.m_DrawHalo ? 1.0f : 0.0f;
    case kIntensity:
        return data.m_Intensity;
    case kRange:
        return data.m_Type == kLightArea ? data.m_AreaRange : data.m_Range;
    case kShadowStrength:
        return data.m_Shadows.m_Strength;
    case kShadowBias:
        return data.m_Shadows.m_Bias;
    case kShadowNormalBias:
        return data.m_Shadows.m_NormalBias;
    case kShadowNearPlane:
        return data.m_Shadows.m_NearPlane;
    case kSpotAngle:
        return data.m_SpotAngle;
    default:
        return 0.0f;
    }
}

void LightPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Light& light = *LightOf(bound);
    const LightProperty property = PropertyOf(static_cast<uint32_t>(bound.propertyIndex));
    switch (property)
    {
    case kColorR:
    case kColorG:
    case kColorB:
    case kColorA:
    {
        ColorRGBAf color = light.GetColor();
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        *channels[property - kColorR] = value;
        light.SetColor(color);
        return;
    }
    case kIntensity:
        light.SetIntensity(value);
        return;
    case kDrawHalo:
        light.GetWritableSharedData().m_DrawHalo = value != 0.0f;
        light.UpdateHalo();
        return;
    case kCookieSize:
        light.GetWritableSharedData().m_CookieSize = value;
        light.CheckConsistency();
        light.Refresh();
        return;
    case kSpotAngle:
        light.GetWritableSharedData().m_SpotAngle = value;
        light.CheckConsistency();
        light.Refresh();
        return;
    case kRange:
        // NaN stores 0, as a negative range does.
        light.GetWritableSharedData().m_Range = value > 0.0f ? value : 0.0f;
        light.Refresh();
        return;
    case kShadowStrength:
        light.GetWritableSharedData().m_Shadows.m_Strength = value;
        return;
    case kShadowBias:
        light.GetWritableSharedData().m_Shadows.m_Bias = value;
        return;
    case kShadowNormalBias:
        light.GetWritableSharedData().m_Shadows.m_NormalBias = value;
        return;
    case kShadowNearPlane:
        light.GetWritableSharedData().m_Shadows.m_NearPlane = value;
        return;
    default:
        return;
    }
}

int32_t LightPropertyBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    if (bound.isObjectReferenceCurve)
        return -1;
    propertyIndex = static_cast<int32_t>(bound.attributeHash);
    const LightProperty property = PropertyOf(bound.attributeHash);
    if (property == kNoProperty)
        return -1;
    return property == kDrawHalo ? kBoolTypeID : kFloatTypeID;
}
} // namespace lightpropertybindingdetail

namespace lpbd = lightpropertybindingdetail;

void RegisterLightPropertyBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || lpbd::s_Binding != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(lpbd::LightPropertyBinding), alignof(lpbd::LightPropertyBinding),
                                     kMemAnimation, 0, __FILE__, __LINE__);
    lpbd::s_Binding = new (memory) lpbd::LightPropertyBinding;
    animation->RegisterAnimationBinding(Light::kClassID, kLightPropertyBinding, lpbd::s_Binding);
}

void UnregisterLightPropertyBinding()
{
    if (lpbd::s_Binding == nullptr)
        return;
    lpbd::s_Binding->~LightPropertyBinding();
    FreeWithLabel(lpbd::s_Binding, kMemAnimation);
    lpbd::s_Binding = nullptr;
}
