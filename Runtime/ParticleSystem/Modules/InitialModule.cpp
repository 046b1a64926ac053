#include "Runtime/ParticleSystem/Modules/InitialModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

namespace
{
void ClampScalar(MinMaxCurve& curve, float lo, float hi)
{
    curve.scalar = std::clamp(curve.scalar, lo, hi);
    curve.BuildOptimized();
}
} // namespace

void InitialModule::ResetToDefaults()
{
    enabled = true;
    ResetToConstant(startLifetime, 5);
    ResetToConstant(startSpeed, 5);
    startColor = MinMaxGradient();
    // Constant 1 whose fast form waits for the first read or change.
    for (MinMaxCurve* size : {&startSize, &startSizeY, &startSizeZ})
        *size = MinMaxCurve();
    ResetToConstant(startRotationX, 0);
    ResetToConstant(startRotationY, 0);
    ResetToConstant(startRotation, 0);
    randomizeRotationDirection = 0;
    maxNumParticles = 1000;
    size3D = false;
    rotation3D = false;
    ResetToConstant(gravityModifier, 0);
    inheritVelocity = 0;
}

void InitialModule::Validate()
{
    ClampScalar(startLifetime, 0.05f, 100000);
    ClampScalar(startSpeed, -100000, 100000);
    ClampScalar(startSize, 0, 100000);
    ClampScalar(startSizeY, 0, 100000);
    ClampScalar(startSizeZ, 0, 100000);
    ClampScalar(gravityModifier, -100000, 100000);
    for (MinMaxCurve* rotation : {&startRotationX, &startRotationY, &startRotation})
        rotation->BuildOptimized();
    maxNumParticles = std::clamp(maxNumParticles, 0, kMaxStoredParticleLimit);
    randomizeRotationDirection = std::clamp(randomizeRotationDirection, 0.0f, 1.0f);
}
