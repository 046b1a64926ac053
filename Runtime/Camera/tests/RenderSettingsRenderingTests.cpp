#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
struct FogOutput
{
    BuiltinShaderParamValues values;
    KeywordBitSet keywords;

    Vector4f Get(const char* name) const
    {
        int32_t index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return values.vectors[index];
    }
    bool Has(const char* keyword) const { return keywords.Test(ShaderKeywordRegistry::GetOrRegister(keyword)); }
};

void ExpectVector(const Vector4f& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}

struct Settings
{
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
};
} // namespace

TEST(RenderSettingsRendering, FogOffPushesFogOutOfReachAndClearsEveryFogKeyword)
{
    Settings s;
    s.settings.m_Fog = false;
    s.settings.m_FogMode = kFogModeLinear;
    FogOutput out;
    out.keywords.Set(ShaderKeywordRegistry::GetOrRegister("FOG_EXP"));
    WriteFogValues(s.settings, false, out.values, out.keywords);
    ExpectVector(out.Get("tessaly_FogStart"), 10000, 10000, 10000, 10000);
    ExpectVector(out.Get("tessaly_FogEnd"), 20000, 20000, 20000, 20000);
    ExpectVector(out.Get("tessaly_FogDensity"), 0, 0, 0, 0);
    ExpectVector(out.Get("tessaly_FogParams"), 0, 0, 0, 0);
    EXPECT_FALSE(out.Has("FOG_LINEAR"));
    EXPECT_FALSE(out.Has("FOG_EXP"));
    EXPECT_FALSE(out.Has("FOG_EXP2"));
}

TEST(RenderSettingsRendering, FogModesSetTheirParamsAndOnlyTheirKeyword)
{
    struct Case
    {
        RenderSettingsFogMode mode;
        float start, end;
        const char* keyword;
        float z, w;
    };
    const Case cases[] = {
        {kFogModeLinear, 5.0f, 15.0f, "FOG_LINEAR", -0.1f, 1.5f},
        // Equal start and end would divide by zero: the linear terms stay 0.
        {kFogModeLinear, 7.0f, 7.0f, "FOG_LINEAR", 0.0f, 0.0f},
        {kFogModeExponential, 5.0f, 15.0f, "FOG_EXP", 0.0f, 0.0f},
        {kFogModeExponentialSquared, 5.0f, 15.0f, "FOG_EXP2", 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keyword);
        Settings s;
        s.settings.m_Fog = true;
        s.settings.m_FogMode = c.mode;
        s.settings.m_LinearFogStart = c.start;
        s.settings.m_LinearFogEnd = c.end;
        s.settings.m_FogDensity = 0.25f;
        FogOutput out;
        WriteFogValues(s.settings, false, out.values, out.keywords);
        ExpectVector(out.Get("tessaly_FogStart"), c.start, c.start, c.start, c.start);
        ExpectVector(out.Get("tessaly_FogEnd"), c.end, c.end, c.end, c.end);
        ExpectVector(out.Get("tessaly_FogParams"), 0.25f * 1.2011224f, 0.25f * 1.442695f, c.z, c.w);
        for (const char* keyword : {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"})
            EXPECT_EQ(out.Has(keyword), std::string_view(keyword) == c.keyword) << keyword;
    }
}

TEST(RenderSettingsRendering, FogColourIsLinearOnlyInLinearSpace)
{
    Settings s;
    s.settings.m_FogColor = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f);
    FogOutput gamma;
    WriteFogValues(s.settings, false, gamma.values, gamma.keywords);
    ExpectVector(gamma.Get("tessaly_FogColor"), 0.5f, 0.25f, 1.0f, 0.5f);
    FogOutput linear;
    WriteFogValues(s.settings, true, linear.values, linear.keywords);
    ExpectVector(linear.Get("tessaly_FogColor"), GammaToLinearSpace(0.5f), GammaToLinearSpace(0.25f), 1.0f, 0.5f);
}

TEST(RenderSettingsRendering, SkyboxModeWithoutMaterialIsFlatSkyColour)
{
    Settings s;
    s.settings.m_AmbientMode = kAmbientModeSkybox;
    s.settings.m_AmbientSkyColor = ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f);
    s.settings.m_AmbientProbe.sh[0] = 7.0f;
    s.settings.m_AmbientMode = kAmbientModeFlat;
    const SphericalHarmonicsL2 flat = ComputeAmbientProbe(s.settings, false);
    s.settings.m_AmbientMode = kAmbientModeSkybox;
    const SphericalHarmonicsL2 probe = ComputeAmbientProbe(s.settings, false);
    for (int i = 0; i < SphericalHarmonicsL2::kFloats; ++i)
        EXPECT_FLOAT_EQ(probe.sh[i], flat.sh[i]) << i;
    EXPECT_FLOAT_EQ(probe.Get(0, 0), GammaToLinearSpace(0.5f));
    EXPECT_FLOAT_EQ(probe.Get(1, 0), GammaToLinearSpace(0.25f));
    EXPECT_FLOAT_EQ(probe.Get(2, 0), 1.0f);
    EXPECT_FLOAT_EQ(probe.Get(0, 1), 0.0f);
    const ColorRGBAf specular = ComputeIndirectSpecularColor(s.settings, false, false);
    EXPECT_EQ(specular, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(RenderSettingsRendering, SkyboxAndCustomModesUseTheStoredProbe)
{
    Settings s;
    for (float& c : s.settings.m_AmbientProbe.sh)
        c = 0.5f;
    s.settings.m_AmbientIntensity = 0.5f;
    s.settings.m_AmbientMode = kAmbientModeSkybox;
    EXPECT_FLOAT_EQ(ComputeAmbientProbe(s.settings, true).sh[26], 0.5f * GammaToLinearSpace(0.5f));
    s.settings.m_AmbientMode = kAmbientModeCustom;
    EXPECT_FLOAT_EQ(ComputeAmbientProbe(s.settings, false).sh[26], 0.5f);

    s.settings.m_ReflectionIntensity = 0.5f;
    const ColorRGBAf linear = ComputeIndirectSpecularColor(s.settings, true, true);
    EXPECT_FLOAT_EQ(linear.r, 0.25f);
    EXPECT_FLOAT_EQ(linear.a, 0.5f);
    EXPECT_FLOAT_EQ(ComputeIndirectSpecularColor(s.settings, true, false).g, LinearToGammaSpace(0.25f));
}

TEST(RenderSettingsRendering, TrilightWithEqualColoursIsConstant)
{
    Settings s;
    s.settings.m_AmbientMode = kAmbientModeGradient;
    const ColorRGBAf c(0.5f, 0.5f, 0.5f, 1.0f);
    s.settings.m_AmbientSkyColor = s.settings.m_AmbientEquatorColor = s.settings.m_AmbientGroundColor = c;
    const SphericalHarmonicsL2 probe = ComputeAmbientProbe(s.settings, false);
    EXPECT_FLOAT_EQ(probe.Get(0, 0), GammaToLinearSpace(0.5f));
    for (int i = 1; i < SphericalHarmonicsL2::kCoefficients; ++i)
        EXPECT_NEAR(probe.Get(0, i), 0.0f, 1e-6f) << i;
}

TEST(RenderSettingsRendering, AmbientBuiltinsFollowTheColourSpace)
{
    Settings s;
    s.settings.m_AmbientSkyColor = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f);
    s.settings.m_IndirectSpecularColor = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    FogOutput gamma;
    WriteAmbientValues(s.settings, false, gamma.values);
    ExpectVector(gamma.Get("glstate_lightmodel_ambient"), 0.25f, 0.125f, 0.5f, 0.25f);
    ExpectVector(gamma.Get("tessaly_AmbientSky"), 0.5f, 0.25f, 1.0f, 0.5f);
    ExpectVector(gamma.Get("tessaly_IndirectSpecColor"), 0.1f, 0.2f, 0.3f, 0.4f);
    FogOutput linear;
    WriteAmbientValues(s.settings, true, linear.values);
    EXPECT_FLOAT_EQ(linear.Get("tessaly_AmbientSky").x, GammaToLinearSpace(0.5f));
    EXPECT_FLOAT_EQ(linear.Get("glstate_lightmodel_ambient").x, 0.5f * GammaToLinearSpace(0.5f));
}

TEST(RenderSettingsRendering, CameraModuleFillsTheRenderSettingsSeam)
{
    EXPECT_NE(dynamic_cast<RenderSettingsRendering*>(GetRenderSettingsRenderingService()), nullptr);
}

TEST(RenderSettingsRendering, AnActiveSceneChangeAppliesTheSceneSettings)
{
    Settings s;
    s.settings.m_AmbientMode = kAmbientModeFlat;
    s.settings.m_AmbientSkyColor = ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f);
    SetGameManagerByIndex(kRenderSettingsManager, &s.settings);
    EngineCallbacks::Get().activeSceneChanged.Invoke(1, 2);
    SetGameManagerByIndex(kRenderSettingsManager, nullptr);
    EXPECT_FLOAT_EQ(s.settings.GetComputedAmbientProbe().Get(0, 0), 1.0f);
    EXPECT_EQ(s.settings.m_IndirectSpecularColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
}
