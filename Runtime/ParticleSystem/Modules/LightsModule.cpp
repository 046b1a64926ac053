#include "Runtime/ParticleSystem/Modules/LightsModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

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
    m_TemplateID = 0;
    ClearLights();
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

void LightsModule::MarkNewParticles(ParticleBuffer& particles, size_t first, size_t count)
{
    if (!particles.hasLightFlags)
        return;
    const size_t end = particles.GetParticleCount();
    for (size_t i = first; i < end; ++i)
    {
        bool lit = false;
        if (!randomDistribution)
        {
            if (count > 0)
            {
                --count;
                ratioAccumulator += ratio;
                lit = ratioAccumulator >= 1.0f;
                if (lit)
                    ratioAccumulator -= 1.0f;
            }
        }
        else if (ratio != 0.0f)
            lit = ParticleRandomToFloat(random.Get()) <= ratio;
        particles.lightFlags.Set(i, lit);
    }
}
