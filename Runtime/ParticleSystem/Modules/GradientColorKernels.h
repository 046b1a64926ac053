#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"

class ParticleBuffer;

// What a colour module's gradient is read at: the particle's speed or its normalized age.
enum ParticleGradientTimeSource
{
    kParticleGradientBySpeed = 0,
    kParticleGradientByAge = 1,
};

// Salts of the per-particle random pick between two colours or gradients.
inline constexpr uint32_t kColorBySpeedRandomSalt = 1089181156u;
inline constexpr uint32_t kColorOverLifetimeRandomSalt = 1494990940u;

// What a kernel reads: the gradient, its sampled forms (the max gradient's always, the min gradient's
// between two gradients) and, by speed, the mapping of a speed to a time, time = offset + scale·speed.
struct ParticleGradientKernelData
{
    const MinMaxGradient* gradient = nullptr;
    SampledGradient maxSampled;
    SampledGradient minSampled;
    float speedScale = 1;
    float speedOffset = 0;
};

// The sampled forms built and the speed range range.x..range.y turned into scale and offset.
void PrepareGradientKernelData(const MinMaxGradient& gradient, float rangeMin, float rangeMax,
                               ParticleGradientKernelData& out);

// Multiplies colors[i] by the gradient colour of particle i, for every particle of the buffer, four at
// a time: colors must hold the particle count rounded up to 4.
using GradientColorKernel = void (*)(const ParticleBuffer& particles, ColorRGBA32* colors,
                                     const ParticleGradientKernelData& data);

// The kernel for the gradient's state, its two gradients' modes and the time source.
GradientColorKernel SelectGradientColorKernel(ParticleGradientTimeSource source, const MinMaxGradient& gradient);

// Four particles' colours from the whole gradient at their times and random factors; each gradient is
// read blending or fixed by its own mode.
void EvaluateMinMaxGradient4(const MinMaxGradient& gradient, const float times[4], const float randoms[4],
                             ColorRGBA32 out[4]);
