#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void ResetToConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

void ResetToGradient(MinMaxGradient& gradient)
{
    gradient = MinMaxGradient();
    gradient.minMaxState = kMinMaxGradientGradient;
}
