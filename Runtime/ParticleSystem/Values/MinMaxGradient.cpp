#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"

#include "Runtime/ParticleSystem/Values/ParticleColor.h"

namespace
{
ColorRGBA32 EvaluateOnce(const Gradient& gradient, float t)
{
    const float times[4] = {t, t, t, t};
    ColorRGBA32 colors[4];
    EvaluateGradient4(gradient, times, colors);
    return colors[0];
}
} // namespace

void MinMaxGradient::BuildSampled(SampledGradient& outMax, SampledGradient& outMin) const
{
    BuildSampledGradient(maxGradient, outMax);
    if (minMaxState == kMinMaxGradientRandomBetweenGradients)
        BuildSampledGradient(minGradient, outMin);
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientColor:
        return maxColor;
    case kMinMaxGradientGradient:
        return EvaluateOnce(maxGradient, t);
    case kMinMaxGradientRandomBetweenColors:
        return ParticleColorLerp(minColor, maxColor, r);
    case kMinMaxGradientRandomBetweenGradients:
        return ParticleColorLerp(EvaluateOnce(minGradient, t), EvaluateOnce(maxGradient, t), r);
    default:
        return EvaluateOnce(maxGradient, r);
    }
}
