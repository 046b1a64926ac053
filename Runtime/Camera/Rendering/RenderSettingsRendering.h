#pragma once
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Serialize/Assets/RenderSettingsRenderingService.h"

class KeywordBitSet;
class Light;
class Material;
class RenderSettings;
struct BuiltinShaderParamValues;

// The fog, ambient and global shader values the render settings push for rendering. The writers take
// their targets so that the values can be checked without a device; the service below points them at
// the device and the global shader state. Main thread only.

// The fog built-ins and the one fog keyword of the mode; fog colour in linear space when linear.
void WriteFogValues(const RenderSettings& settings, bool linearColorSpace, BuiltinShaderParamValues& values,
                    KeywordBitSet& keywords);
// The ambient built-ins a camera's frame reads.
void WriteAmbientValues(const RenderSettings& settings, bool linearColorSpace, BuiltinShaderParamValues& values);
// The probe every render node is lit with, from the ambient mode and its colours.
SphericalHarmonicsL2 ComputeAmbientProbe(const RenderSettings& settings, bool hasSkyboxMaterial);
ColorRGBAf ComputeIndirectSpecularColor(const RenderSettings& settings, bool hasSkyboxMaterial, bool linearColorSpace);

// The active scene's settings applied again when another scene becomes active.
void ApplyActiveRenderSettings(SceneHandle previous, SceneHandle current);

// The ambient built-ins on the device, per camera.
void SetupAmbient(const RenderSettings& settings);

// "m_SkyboxMaterial" when it resolves, else null.
Material* GetSkyboxMaterial(const RenderSettings& settings);
// "m_Sun" when it resolves, else the brightest directional light; null without either.
Light* GetSun(const RenderSettings& settings);

class RenderSettingsRendering : public RenderSettingsRenderingService
{
public:
    void ApplySettings(RenderSettings& settings) override;
    void ApplyFog(const RenderSettings& settings) override;
};
