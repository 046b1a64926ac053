#include "Runtime/ParticleSystem/Modules/GradientColorKernels.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

// Every lane's colour at its time from the samples, white where the scan never reaches it. The scan
// starts at the first sample not all four times lie beyond and runs while any lane is unsettled.
template <bool Fixed> void EvaluateSampled4(const SampledGradient& sampled, const float t[4], ColorRGBA32 out[4])
{
    const int count = sampled.m_SampleCount;
    bool settled[4] = {false, false, false, false};
    for (int lane = 0; lane < 4; ++lane)
        out[lane] = kWhite;
    int j = Fixed ? 0 : 1;
    while (j < count && t[0] > sampled.m_Times[j] && t[1] > sampled.m_Times[j] && t[2] > sampled.m_Times[j] &&
           t[3] > sampled.m_Times[j])
        ++j;
    for (; j < count && !(settled[0] && settled[1] && settled[2] && settled[3]); ++j)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            if (settled[lane])
                continue;
            if constexpr (Fixed)
                out[lane] = sampled.m_Colors[j];
            else
            {
                const float along = std::clamp(t[lane] - sampled.m_Times[j - 1], 0.0f, 1.0f);
                // A time past the last sample would push the weight beyond a byte's range.
                const int weight = std::min(static_cast<int>(along * sampled.m_InvTimeSteps[j] * 255.0f), 255);
                out[lane] = ParticleColorLerpByWeight(sampled.m_Colors[j - 1], sampled.m_Colors[j], weight);
            }
            settled[lane] = sampled.m_Times[j] > t[lane];
        }
    }
}

template <ParticleGradientTimeSource Source>
void BlockTimes(const ParticleBuffer& particles, size_t first, const ParticleGradientKernelData& data, float t[4])
{
    for (int lane = 0; lane < 4; ++lane)
    {
        const size_t i = first + lane;
        if constexpr (Source == kParticleGradientByAge)
            t[lane] = particles.agePercent[i] * 0.01f;
        else
        {
            const float x = particles.velocity.x[i] + particles.animatedVelocity.x[i];
            const float y = particles.velocity.y[i] + particles.animatedVelocity.y[i];
            const float z = particles.velocity.z[i] + particles.animatedVelocity.z[i];
            const float squared = x * x + y * y + z * z;
            const float speed = squared > 0 ? std::sqrt(squared) : 0.0f;
            t[lane] = std::clamp(data.speedOffset + data.speedScale * speed, 0.0f, 1.0f);
        }
    }
}

template <ParticleGradientTimeSource Source>
void BlockRandoms(const ParticleBuffer& particles, size_t first, float r[4])
{
    const uint32_t salt = Source == kParticleGradientByAge ? kColorOverLifetimeRandomSalt : kColorBySpeedRandomSalt;
    for (int lane = 0; lane < 4; ++lane)
        r[lane] = ParticleRandom01(particles.randomSeed[first + lane], salt);
}

// State: 1 one gradient, 3 two gradients, any other value the generic evaluation of the whole gradient.
template <ParticleGradientTimeSource Source, int State, bool MaxFixed, bool MinFixed>
void Kernel(const ParticleBuffer& particles, ColorRGBA32* colors, const ParticleGradientKernelData& data)
{
    const size_t count = particles.GetParticleCount();
    for (size_t first = 0; first < count; first += 4)
    {
        float t[4];
        BlockTimes<Source>(particles, first, data, t);
        ColorRGBA32 c[4];
        if constexpr (State == kMinMaxGradientGradient)
            EvaluateSampled4<MaxFixed>(data.maxSampled, t, c);
        else
        {
            float r[4];
            BlockRandoms<Source>(particles, first, r);
            if constexpr (State == kMinMaxGradientRandomBetweenGradients)
            {
                ColorRGBA32 lower[4];
                EvaluateSampled4<MinFixed>(data.minSampled, t, lower);
                EvaluateSampled4<MaxFixed>(data.maxSampled, t, c);
                for (int lane = 0; lane < 4; ++lane)
                    c[lane] = ParticleColorLerp(lower[lane], c[lane], r[lane]);
            }
            else
                EvaluateMinMaxGradient4(*data.gradient, t, r, c);
        }
        for (int lane = 0; lane < 4; ++lane)
            colors[first + lane] = ParticleColorMultiply(colors[first + lane], c[lane]);
    }
}

template <ParticleGradientTimeSource Source, int State> GradientColorKernel ByModes(bool maxFixed, bool minFixed)
{
    if (maxFixed)
        return minFixed ? &Kernel<Source, State, true, true> : &Kernel<Source, State, true, false>;
    return minFixed ? &Kernel<Source, State, false, true> : &Kernel<Source, State, false, false>;
}

template <ParticleGradientTimeSource Source>
GradientColorKernel ByState(MinMaxGradientState state, bool maxFixed, bool minFixed)
{
    switch (state)
    {
    case kMinMaxGradientGradient:
        // One gradient never reads the min gradient's mode.
        return ByModes<Source, kMinMaxGradientGradient>(maxFixed, false);
    case kMinMaxGradientRandomBetweenGradients:
        return ByModes<Source, kMinMaxGradientRandomBetweenGradients>(maxFixed, minFixed);
    default:
        return ByModes<Source, kMinMaxGradientColor>(maxFixed, minFixed);
    }
}
} // namespace

void PrepareGradientKernelData(const MinMaxGradient& gradient, float rangeMin, float rangeMax,
                               ParticleGradientKernelData& out)
{
    out.gradient = &gradient;
    gradient.BuildSampled(out.maxSampled, out.minSampled);
    out.speedScale = 1.0f / (rangeMax - rangeMin);
    out.speedOffset = -rangeMin * out.speedScale;
}

GradientColorKernel SelectGradientColorKernel(ParticleGradientTimeSource source, const MinMaxGradient& gradient)
{
    const bool maxFixed = gradient.maxGradient.m_Mode == kGradientModeFixed;
    const bool minFixed = gradient.minGradient.m_Mode == kGradientModeFixed;
    if (source == kParticleGradientByAge)
        return ByState<kParticleGradientByAge>(gradient.minMaxState, maxFixed, minFixed);
    return ByState<kParticleGradientBySpeed>(gradient.minMaxState, maxFixed, minFixed);
}

void EvaluateMinMaxGradient4(const MinMaxGradient& gradient, const float times[4], const float randoms[4],
                             ColorRGBA32 out[4])
{
    switch (gradient.minMaxState)
    {
    case kMinMaxGradientColor:
        for (int lane = 0; lane < 4; ++lane)
            out[lane] = gradient.maxColor;
        return;
    case kMinMaxGradientGradient:
        EvaluateGradient4(gradient.maxGradient, times, out);
        return;
    case kMinMaxGradientRandomBetweenColors:
        for (int lane = 0; lane < 4; ++lane)
            out[lane] = ParticleColorLerp(gradient.minColor, gradient.maxColor, randoms[lane]);
        return;
    case kMinMaxGradientRandomBetweenGradients:
    {
        ColorRGBA32 lower[4];
        EvaluateGradient4(gradient.minGradient, times, lower);
        EvaluateGradient4(gradient.maxGradient, times, out);
        for (int lane = 0; lane < 4; ++lane)
            out[lane] = ParticleColorLerp(lower[lane], out[lane], randoms[lane]);
        return;
    }
    default:
        EvaluateGradient4(gradient.maxGradient, randoms, out);
        return;
    }
}
