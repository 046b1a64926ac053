#include "Runtime/Camera/Shadows/ShadowSupport.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"

bool SoftShadowsAllowed(bool buildHasShadows, bool buildHasSoftShadows, int qualityShadows, float qualityShadowDistance)
{
    if (!buildHasShadows || !buildHasSoftShadows)
        return false;
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return (caps == nullptr || !caps->isGLES2) && qualityShadows > 1 && qualityShadowDistance > 0.0f;
}

bool ScreenSpaceShadowsSupported(bool requireDistance)
{
    const BuildSettings* build = GetBuildSettings();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const QualitySettings* quality = GetQualitySettings();
    if ((build != nullptr && !build->hasShadows) || caps == nullptr || quality == nullptr)
        return false;
    if (!caps->hasShadows || !caps->hasRenderToCubemap || !SupportsImageEffects())
        return false;
    const QualitySetting& level = quality->GetCurrent();
    return level.shadows != 0 && (!requireDistance || level.shadowDistance > 0.0f);
}
