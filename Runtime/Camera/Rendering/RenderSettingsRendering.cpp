#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"

#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace rendersettingsdetail
{
// Fog off pushes the fog so far away that nothing reaches it.
constexpr float kFogOffStart = 10000.0f;
constexpr float kFogOffEnd = 20000.0f;
// 1/ln(2)/sqrt(ln(2)) and 1/ln(2): exp2-based shaders take the density pre-scaled.
constexpr float kExp2DensityScale = 1.2011224f;
constexpr float kExpDensityScale = 1.442695f;
constexpr float kMinLinearFogRange = 0.0001f;
// The cosine-convolved directional term of the trilight gradient.
constexpr float kDirectionalLightScale = 2.956793f;

void SetVector(BuiltinShaderParamValues& values, const char* name, const Vector4f& value)
{
    int32_t index = -1;
    if (FindBuiltinVectorParam(name, &index) && index >= 0 && index < kBuiltinVectorCount)
        values.vectors[index] = value;
}

Vector4f Splat(float value)
{
    return Vector4f(value, value, value, value);
}

ColorRGBAf ToLinear(const ColorRGBAf& c)
{
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

ColorRGBAf InColorSpace(const ColorRGBAf& c, bool linear)
{
    return linear ? ToLinear(c) : c;
}

Vector4f AsVector(const ColorRGBAf& c)
{
    return Vector4f(c.r, c.g, c.b, c.a);
}

bool IsLinearColorSpace()
{
    return ActiveColorSpaceSetting() == 1;
}

BuiltinShaderParamValues* DeviceBuiltins()
{
    GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? &static_cast<GfxDeviceBase*>(device)->GetBuiltinParamValues() : nullptr;
}

void SetGlobalTexture(ShaderPropertySheet& sheet, const char* name, const Texture* texture)
{
    sheet.SetTextureValue(FastPropertyName::IdFromName(name), texture);
}

void SetGlobalVector(ShaderPropertySheet& sheet, const char* name, const Vector4f& value)
{
    const float v[4] = {value.x, value.y, value.z, value.w};
    sheet.SetVectorValue(FastPropertyName::IdFromName(name), v);
}

// The light values that per-light set-up overwrites: what a pass sees before any light is set.
void ResetLightGlobals(ShaderPropertySheet& sheet)
{
    SetGlobalTexture(sheet, "_LightTextureB0", GetBuiltinAttenuationTexture());
    SetGlobalTexture(sheet, "_LightTexture0", GetBuiltinWhiteTexture());
    SetGlobalTexture(sheet, "_ShadowMapTexture", GetBuiltinWhiteTexture());
    sheet.SetFloatValue(FastPropertyName::IdFromName("_LightAsQuad"), 0.0f);
    SetGlobalVector(sheet, "_LightPos", Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
    SetGlobalVector(sheet, "_LightDir", Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    SetGlobalVector(sheet, "_LightColor", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    SetGlobalVector(sheet, "tessaly_Lightmap_HDR", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    SetGlobalVector(sheet, "tessaly_DynamicLightmap_HDR", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

void ApplyHaloTexture(const RenderSettings& settings, ShaderPropertySheet& sheet)
{
    const Texture* halo = PPtr<Texture2D>(settings.m_HaloTexture.instanceID).Dereference();
    SetGlobalTexture(sheet, "_HaloFalloff", halo != nullptr ? halo : GetBuiltinHaloTexture());
}
} // namespace rendersettingsdetail

void WriteFogValues(const RenderSettings& settings, bool linearColorSpace, BuiltinShaderParamValues& values,
                    KeywordBitSet& keywords)
{
    using namespace rendersettingsdetail;
    const int32_t mode = settings.m_Fog ? settings.m_FogMode : kFogModeOff;
    if (mode != kFogModeOff)
    {
        const float start = settings.m_LinearFogStart;
        const float end = settings.m_LinearFogEnd;
        const float density = settings.m_FogDensity;
        float k = 0.0f;
        if (mode == kFogModeLinear)
        {
            const float range = end - start;
            k = std::fabs(range) > kMinLinearFogRange ? 1.0f / range : 0.0f;
        }
        SetVector(values, "tessaly_FogStart", Splat(start));
        SetVector(values, "tessaly_FogEnd", Splat(end));
        SetVector(values, "tessaly_FogDensity", Splat(density));
        SetVector(values, "tessaly_FogParams",
                  Vector4f(density * kExp2DensityScale, density * kExpDensityScale, -k, end * k));
    }
    else
    {
        SetVector(values, "tessaly_FogStart", Splat(kFogOffStart));
        SetVector(values, "tessaly_FogEnd", Splat(kFogOffEnd));
        SetVector(values, "tessaly_FogDensity", Splat(0.0f));
        SetVector(values, "tessaly_FogParams", Splat(0.0f));
    }
    SetVector(values, "tessaly_FogColor", AsVector(InColorSpace(settings.m_FogColor, linearColorSpace)));

    static constexpr EngineShaderKeyword kFogKeywords[] = {kKeywordFogLinear, kKeywordFogExp, kKeywordFogExp2};
    for (const EngineShaderKeyword keyword : kFogKeywords)
        keywords.Reset(keyword);
    if (mode >= kFogModeLinear && mode <= kFogModeExponentialSquared)
        keywords.Set(kFogKeywords[mode - kFogModeLinear]);
}

void WriteAmbientValues(const RenderSettings& settings, bool linearColorSpace, BuiltinShaderParamValues& values)
{
    using namespace rendersettingsdetail;
    const ColorRGBAf sky = InColorSpace(settings.m_AmbientSkyColor, linearColorSpace);
    SetVector(values, "glstate_lightmodel_ambient", Vector4f(sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, sky.a * 0.5f));
    SetVector(values, "tessaly_AmbientSky", AsVector(sky));
    SetVector(values, "tessaly_AmbientEquator",
              AsVector(InColorSpace(settings.m_AmbientEquatorColor, linearColorSpace)));
    SetVector(values, "tessaly_AmbientGround", AsVector(InColorSpace(settings.m_AmbientGroundColor, linearColorSpace)));
    SetVector(values, "tessaly_IndirectSpecColor", AsVector(settings.m_IndirectSpecularColor));
}

SphericalHarmonicsL2 ComputeAmbientProbe(const RenderSettings& settings, bool hasSkyboxMaterial)
{
    using namespace rendersettingsdetail;
    SphericalHarmonicsL2 probe = {};
    switch (settings.m_AmbientMode)
    {
    case kAmbientModeCustom:
        return settings.m_AmbientProbe;
    case kAmbientModeTrilight:
    case kAmbientModeGradient:
    {
        const ColorRGBAf sky = ToLinear(settings.m_AmbientSkyColor);
        const ColorRGBAf equator = ToLinear(settings.m_AmbientEquatorColor);
        const ColorRGBAf ground = ToLinear(settings.m_AmbientGroundColor);
        probe.AddAmbient(equator.r, equator.g, equator.b);
        probe.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), (sky.r - equator.r) * kDirectionalLightScale,
                                  (sky.g - equator.g) * kDirectionalLightScale,
                                  (sky.b - equator.b) * kDirectionalLightScale);
        probe.AddDirectionalLight(Vector3f(0.0f, -1.0f, 0.0f), (ground.r - equator.r) * kDirectionalLightScale,
                                  (ground.g - equator.g) * kDirectionalLightScale,
                                  (ground.b - equator.b) * kDirectionalLightScale);
        return probe;
    }
    case kAmbientModeSkybox:
        if (hasSkyboxMaterial)
        {
            probe = settings.m_AmbientProbe;
            const float intensity = GammaToLinearSpace(settings.m_AmbientIntensity);
            for (float& coefficient : probe.sh)
                coefficient *= intensity;
            return probe;
        }
        [[fallthrough]];
    default:
    {
        const ColorRGBAf sky = ToLinear(settings.m_AmbientSkyColor);
        probe.AddAmbient(sky.r, sky.g, sky.b);
        return probe;
    }
    }
}

ColorRGBAf ComputeIndirectSpecularColor(const RenderSettings& settings, bool hasSkyboxMaterial, bool linearColorSpace)
{
    if (!hasSkyboxMaterial)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
    const float intensity = settings.m_ReflectionIntensity;
    const SphericalHarmonicsL2& probe = settings.m_AmbientProbe;
    ColorRGBAf color(probe.Get(0, 0) * intensity, probe.Get(1, 0) * intensity, probe.Get(2, 0) * intensity, intensity);
    if (!linearColorSpace)
        color = ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b),
                           intensity);
    return color;
}

void ApplyActiveRenderSettings(SceneHandle, SceneHandle)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->ApplySettings();
}

void SetupAmbient(const RenderSettings& settings)
{
    using namespace rendersettingsdetail;
    if (BuiltinShaderParamValues* values = DeviceBuiltins())
        WriteAmbientValues(settings, IsLinearColorSpace(), *values);
}

Material* GetSkyboxMaterial(const RenderSettings& settings)
{
    return PPtr<Material>(settings.m_SkyboxMaterial.instanceID).Dereference();
}

Light* GetSun(const RenderSettings& settings)
{
    if (Light* sun = PPtr<Light>(settings.m_Sun.instanceID).Dereference())
        return sun;
    const SharedLightData* brightest = FindBrightestDirectionalLight();
    return brightest != nullptr ? PPtr<Light>(brightest->m_LightInstanceID).Dereference() : nullptr;
}

void RenderSettingsRendering::ApplySettings(RenderSettings& settings)
{
    using namespace rendersettingsdetail;
    GlobalShaderState* global = GlobalShaderStateInstance();
    if (global != nullptr)
        ResetLightGlobals(global->properties);
    const bool hasSkybox = GetSkyboxMaterial(settings) != nullptr;
    settings.computedAmbientProbe = ComputeAmbientProbe(settings, hasSkybox);
    ApplyFog(settings);
    if (global != nullptr)
        ApplyHaloTexture(settings, global->properties);
    settings.m_IndirectSpecularColor = ComputeIndirectSpecularColor(settings, hasSkybox, IsLinearColorSpace());
    // The halos take their strength from the settings.
    GetLightManager().ForEachLight([](Light& light) { light.UpdateHalo(); });
    if (ReflectionProbeManager* probes = ReflectionProbeManagerInstance())
        probes->SetDefaultReflection(settings.m_DefaultReflectionMode == 0
                                         ? settings.m_GeneratedSkyboxReflection.instanceID
                                         : settings.m_CustomReflection.instanceID,
                                     settings.m_ReflectionIntensity);
}

void RenderSettingsRendering::ApplyFog(const RenderSettings& settings)
{
    using namespace rendersettingsdetail;
    GlobalShaderState* global = GlobalShaderStateInstance();
    BuiltinShaderParamValues* values = DeviceBuiltins();
    if (global != nullptr && values != nullptr)
        WriteFogValues(settings, IsLinearColorSpace(), *values, global->keywords);
}
