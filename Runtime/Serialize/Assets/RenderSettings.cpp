#include "Runtime/Serialize/Assets/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/BuiltinTexturesService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Serialize/Assets/RenderSettingsRenderingService.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

ClassTypeRecord RenderSettings::s_TypeRecord;

namespace
{
// Once the graphics device exists: the built-in textures are made with the device's capabilities.
void CreateBuiltinTexturesOfTheEngine()
{
    if (CreateBuiltinTexturesHook create = GetCreateBuiltinTexturesHook())
        create();
}
} // namespace

void RenderSettings::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<RenderSettings>(&LevelGameManager::s_TypeRecord, kClassID, "RenderSettings", "", false);
    registration.postInitialize = &CreateBuiltinTexturesOfTheEngine;
    GetTypeRegistry().RegisterClass(registration);
    RegisterRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight");
    RegisterRenamedField("RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity");
}

RenderSettings::RenderSettings(MemLabel label, ObjectCreationMode creationMode) : LevelGameManager(label, creationMode)
{
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(RenderSettings)

void RenderSettings::AwakeAfterLoad(AwakeMode awakeMode)
{
    LevelGameManager::AwakeAfterLoad(awakeMode);
    if (awakeMode == kDidLoadFromCode && GetRenderSettings() == this)
        ApplySettings();
}

void RenderSettings::CheckConsistency()
{
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
    if (m_DefaultReflectionResolution < 3)
        m_DefaultReflectionResolution = 2;
    if (m_LinearFogEnd < m_LinearFogStart)
        m_LinearFogEnd = m_LinearFogStart + 0.01f;
    m_ReflectionBounces = std::clamp(m_ReflectionBounces, 1, 5);
}

void RenderSettings::ApplySettings()
{
    if (RenderSettingsRenderingService* service = GetRenderSettingsRenderingService())
        service->ApplySettings(*this);
}

void RenderSettings::SetUseFog(bool useFog)
{
    m_Fog = useFog;
    if (RenderSettingsRenderingService* service = GetRenderSettingsRenderingService())
        service->ApplyFog(*this);
}

float ComputeExp2FogAmount(float density, float distance)
{
    const float x = density * distance;
    return 1.0f - std::exp(-(x * x));
}

namespace
{
void ScaleColor(ColorRGBAf& color, float factor)
{
    color.r *= factor;
    color.g *= factor;
    color.b *= factor;
    color.a *= factor;
}
} // namespace

void RenderSettings::UpgradeStoredData(SafeReadTransfer& transfer)
{
    if (transfer.IsStoredVersionAtMost(1))
    {
        transfer.Transfer(m_AmbientSkyColor, "m_AmbientLight");
        m_AmbientEquatorColor = m_AmbientSkyColor;
        m_AmbientGroundColor = m_AmbientSkyColor;
        m_AmbientMode = kAmbientModeFlat;
    }
    if (transfer.IsStoredVersionAtMost(4) && m_AmbientMode == kAmbientModeFlat)
        m_AmbientSkyColor = m_AmbientEquatorColor;
    if (transfer.IsStoredVersionAtMost(5))
    {
        if (m_AmbientMode != kAmbientModeTrilight && ActiveColorSpaceSetting() == 1)
            m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
        m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
    }
    if (transfer.IsStoredVersionAtMost(6))
    {
        ScaleColor(m_AmbientSkyColor, m_AmbientIntensity);
        ScaleColor(m_AmbientEquatorColor, m_AmbientIntensity);
        ScaleColor(m_AmbientGroundColor, m_AmbientIntensity);
    }
}
