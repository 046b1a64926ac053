#include "Runtime/ParticleSystem/Modules/LightsModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void LightsModule::ResetToDefaults()
{
    enabled = false;
    ratio = 0;
    randomDistribution = true;
    useParticleColor = true;
    sizeAffectsRange = true;
    alphaAffectsIntensity = true;
    ResetToConstant(rangeCurve, 1);
    ResetToConstant(intensityCurve, 1);
    maxLights = 20;
    ratioAccumulator = 0;
}

void LightsModule::CheckConsistency()
{
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    for (MinMaxCurve* curve : {&rangeCurve, &intensityCurve})
    {
        if (curve->scalar <= 0)
            curve->scalar = 0;
        curve->BuildOptimized();
    }
    maxLights = std::max(maxLights, 0);
}

void LightsModule::SeedRandom(uint32_t seed)
{
    random.SetSeed(seed);
    ratioAccumulator = 0;
}
