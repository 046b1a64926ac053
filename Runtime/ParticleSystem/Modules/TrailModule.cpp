#include "Runtime/ParticleSystem/Modules/TrailModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void TrailModule::ResetToDefaults()
{
    enabled = false;
    ratio = 1;
    ResetToConstant(lifetime, 1);
    minVertexDistance = 0.2f;
    textureMode = 0;
    worldSpace = false;
    dieWithParticles = true;
    sizeAffectsWidth = true;
    sizeAffectsLifetime = false;
    inheritParticleColor = true;
    colorOverLifetime = MinMaxGradient();
    ResetToConstant(widthOverTrail, 1);
    colorOverTrail = MinMaxGradient();
}

void TrailModule::CheckConsistency()
{
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    lifetime.scalar = std::clamp(lifetime.scalar, 0.0f, 1.0f);
    lifetime.BuildOptimized();
    minVertexDistance = std::max(minVertexDistance, 0.0f);
    widthOverTrail.scalar = std::max(widthOverTrail.scalar, 0.0f);
    widthOverTrail.BuildOptimized();
}
