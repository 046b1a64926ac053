#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

// A reference to a rendering asset whose class belongs to a higher module: one instance id, framed
// under the reference type name the stored data uses.
template <const char* TypeName> struct RenderAssetReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return TypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

inline constexpr char kPPtrMaterialTypeName[] = "PPtr<Material>";
inline constexpr char kPPtrTexture2DTypeName[] = "PPtr<Texture2D>";
inline constexpr char kPPtrCubemapTypeName[] = "PPtr<Cubemap>";
inline constexpr char kPPtrLightTypeName[] = "PPtr<Light>";

// The per-scene manager of fog, ambient light, halos, flares, reflections and the sun: its stored
// form, its clamps and the upgrade of data stored by older versions. Applying the values to rendering
// goes through RenderSettingsRenderingService, which the camera module fills.
class RenderSettings : public LevelGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(RenderSettings)

public:
    static constexpr int32_t kClassID = 104;
    static constexpr int kFieldVersion = 7;

    RenderSettings(MemLabel label, ObjectCreationMode creationMode);

    static const char* GetTypeString() { return "RenderSettings"; }
    const char* GetName() const override { return "RenderSettings"; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;

    // Pushes the settings into the global shader state and the device, and recomputes the ambient
    // probe and the indirect specular colour.
    void ApplySettings();
    // Switches fog for the passes that follow without touching anything else.
    void SetUseFog(bool useFog);
    const ColorRGBAf& GetAmbientSkyColor() const { return m_AmbientSkyColor; }
    const SphericalHarmonicsL2& GetComputedAmbientProbe() const { return computedAmbientProbe; }

    bool m_Fog = false;
    ColorRGBAf m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    int32_t m_FogMode = 3;
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientSkyColor = ColorRGBAf(0.212f, 0.227f, 0.259f, 1.0f);
    ColorRGBAf m_AmbientEquatorColor = ColorRGBAf(0.114f, 0.125f, 0.133f, 1.0f);
    ColorRGBAf m_AmbientGroundColor = ColorRGBAf(0.047f, 0.043f, 0.035f, 1.0f);
    float m_AmbientIntensity = 1.0f;
    int32_t m_AmbientMode = 0;
    RenderAssetReference<kPPtrMaterialTypeName> m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    RenderAssetReference<kPPtrTexture2DTypeName> m_HaloTexture;
    RenderAssetReference<kPPtrTexture2DTypeName> m_SpotCookie;
    int32_t m_DefaultReflectionMode = 0;
    int32_t m_DefaultReflectionResolution = 128;
    int32_t m_ReflectionBounces = 1;
    float m_ReflectionIntensity = 1.0f;
    RenderAssetReference<kPPtrCubemapTypeName> m_CustomReflection;
    SphericalHarmonicsL2 m_AmbientProbe = {};
    RenderAssetReference<kPPtrCubemapTypeName> m_GeneratedSkyboxReflection;
    RenderAssetReference<kPPtrLightTypeName> m_Sun;
    ColorRGBAf m_IndirectSpecularColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
    // Not stored: what applying the settings last computed from the ambient members.
    SphericalHarmonicsL2 computedAmbientProbe = {};

private:
    // Brings values stored by field versions below 7 to their current meaning.
    void UpgradeStoredData(SafeReadTransfer& transfer);
};

enum RenderSettingsAmbientMode : int32_t
{
    kAmbientModeSkybox = 0,
    kAmbientModeTrilight = 1,
    // Stored by older versions; read as trilight.
    kAmbientModeGradient = 2,
    kAmbientModeFlat = 3,
    kAmbientModeCustom = 4,
};

enum RenderSettingsFogMode : int32_t
{
    kFogModeOff = 0,
    kFogModeLinear = 1,
    kFogModeExponential = 2,
    kFogModeExponentialSquared = 3,
};

// The active scene's settings (manager slot 25); null before a scene provides them.
inline RenderSettings* GetRenderSettings()
{
    return static_cast<RenderSettings*>(GameManagerByIndex(kRenderSettingsManager));
}

// How much of a light exponential-squared fog hides at the distance: 1 - e^-(density * distance)^2.
float ComputeExp2FogAmount(float density, float distance);

template <> struct SerializeTraits<SphericalHarmonicsL2>
{
    static const char* GetTypeString() { return "SphericalHarmonicsL2"; }
    template <class TransferFunction> static void Transfer(SphericalHarmonicsL2& value, TransferFunction& transfer)
    {
        static const char* const kNames[SphericalHarmonicsL2::kFloats] = {
            "sh[ 0]", "sh[ 1]", "sh[ 2]", "sh[ 3]", "sh[ 4]", "sh[ 5]", "sh[ 6]", "sh[ 7]", "sh[ 8]",
            "sh[ 9]", "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
            "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
        for (int i = 0; i < SphericalHarmonicsL2::kFloats; i++)
            transfer.Transfer(value.sh[i], kNames[i]);
    }
};

template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    transfer.Transfer(m_Fog, "m_Fog");
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor");
    transfer.Transfer(m_FogMode, "m_FogMode");
    transfer.Transfer(m_FogDensity, "m_FogDensity");
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart");
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd");
    transfer.Transfer(m_AmbientSkyColor, "m_AmbientSkyColor");
    transfer.Transfer(m_AmbientEquatorColor, "m_AmbientEquatorColor");
    transfer.Transfer(m_AmbientGroundColor, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Align();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial");
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection");
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection");
    transfer.Transfer(m_Sun, "m_Sun");
    transfer.Transfer(m_IndirectSpecularColor, "m_IndirectSpecularColor");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        UpgradeStoredData(transfer);
}
