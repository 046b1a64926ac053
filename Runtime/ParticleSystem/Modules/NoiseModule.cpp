#include "Runtime/ParticleSystem/Modules/NoiseModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

namespace
{
// Curve mode over the line from −1 at the start to 1 at the end; the fast form waits for the first
// read or change.
void ResetToSignedRamp(MinMaxCurve& curve)
{
    curve = MinMaxCurve();
    curve.minMaxState = kMinMaxCurveCurve;
    const Keyframe keys[2] = {Keyframe(0, -1, 2, 2), Keyframe(1, 1, 2, 2)};
    curve.maxCurve.Assign(keys, keys + 2);
}
} // namespace

void NoiseModule::ResetToDefaults()
{
    enabled = false;
    ResetToConstant(strength, 1);
    ResetToConstant(strengthY, 1);
    ResetToConstant(strengthZ, 1);
    separateAxes = false;
    frequency = 0.5f;
    damping = true;
    octaves = 1;
    octaveMultiplier = 0.5f;
    octaveScale = 2;
    quality = 2;
    ResetToConstant(scrollSpeed, 0);
    for (MinMaxCurve* curve : {&remap, &remapY, &remapZ})
        ResetToSignedRamp(*curve);
    remapEnabled = false;
}

void NoiseModule::CheckConsistency()
{
    for (MinMaxCurve* curve : {&strength, &strengthY, &strengthZ, &scrollSpeed, &remap, &remapY, &remapZ})
    {
        const float clamped = std::clamp(curve->scalar, -100000.0f, 100000.0f);
        if (clamped != curve->scalar)
        {
            curve->scalar = clamped;
            curve->BuildOptimized();
        }
    }
    frequency = std::clamp(frequency, 0.0001f, 100000.0f);
    octaves = std::clamp(octaves, 1, 4);
    octaveMultiplier = std::clamp(octaveMultiplier, 0.0f, 1.0f);
    octaveScale = std::clamp(octaveScale, 1.0f, 4.0f);
    quality = std::clamp(quality, 0, 2);
}
