#include "Runtime/ParticleSystem/Modules/SizeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// Curve mode over the default flat curve of 1; the fast form waits for the first read or change.
void ResetToFlatCurve(MinMaxCurve& curve)
{
    curve = MinMaxCurve();
    curve.minMaxState = kMinMaxCurveCurve;
}

// Multiplies each axis array by its curve at the time timeOf(i) gives; the X curve serves every axis
// unless the axes are separate.
template <class TimeOf>
void ScaleSizes(const ParticleBuffer& particles, const MinMaxCurve* const curves[3], bool separateAxes, uint32_t salt,
                float* const sizes[3], TimeOf timeOf)
{
    const size_t count = particles.GetParticleCount();
    const int axes = particles.has3DSize ? 3 : 1;
    for (int axis = 0; axis < axes; ++axis)
    {
        float* size = sizes[axis];
        if (size == nullptr)
            continue;
        const MinMaxCurve& curve = *curves[separateAxes ? axis : 0];
        if (curve.minMaxState == kMinMaxCurveConstant)
        {
            const float factor = std::max(0.0f, curve.scalar);
            for (size_t i = 0; i < count; ++i)
                size[i] *= factor;
            continue;
        }
        if (!curve.IsRandom())
        {
            for (size_t i = 0; i < count; ++i)
                size[i] *= std::max(0.0f, curve.Evaluate(timeOf(i), 0));
            continue;
        }
        for (size_t i = 0; i < count; ++i)
            size[i] *= std::max(0.0f, curve.Evaluate(timeOf(i), ParticleRandom01(particles.randomSeed[i], salt)));
    }
}
} // namespace

void SizeModule::ApplySizeOverLifetime(const ParticleBuffer& particles, float* sizeX, float* sizeY, float* sizeZ) const
{
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    float* const sizes[3] = {sizeX, sizeY, sizeZ};
    ScaleSizes(particles, curves, separateAxes, kSizeOverLifetimeRandomSalt, sizes,
               [&](size_t i) { return particles.agePercent[i] * 0.01f; });
}

void SizeModule::EvaluateParticleSize(const ParticleRecord& particle, bool threeAxes, float* sizes) const
{
    const float t = particle.startLifetime == 0.0f
                        ? 0.0f
                        : (particle.startLifetime - particle.remainingLifetime) / particle.startLifetime;
    const float r = ParticleRandom01(particle.randomSeed, kSizeOverLifetimeRandomSalt);
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    for (int axis = 0; axis < (threeAxes ? 3 : 1); ++axis)
        sizes[axis] *= std::max(0.0f, curves[separateAxes ? axis : 0]->Evaluate(t, r));
}

void SizeBySpeedModule::EvaluateSizes(const ParticleBuffer& particles, float* sizeX, float* sizeY, float* sizeZ) const
{
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    float* const sizes[3] = {sizeX, sizeY, sizeZ};
    const ParticleSpeedRemap remap = ComputeSpeedRemap(range.x, range.y);
    ScaleSizes(particles, curves, separateAxes, kSizeBySpeedRandomSalt, sizes,
               [&](size_t i)
               {
                   const Vector3f v(particles.velocity.x[i] + particles.animatedVelocity.x[i],
                                    particles.velocity.y[i] + particles.animatedVelocity.y[i],
                                    particles.velocity.z[i] + particles.animatedVelocity.z[i]);
                   return remap.Map(Magnitude(v));
               });
}

void SizeBySpeedModule::EvaluateParticleSize(const ParticleRecord& particle, bool threeAxes, float* sizes) const
{
    const float t = ComputeSpeedRemap(range.x, range.y).Map(Magnitude(particle.velocity + particle.animatedVelocity));
    const float r = ParticleRandom01(particle.randomSeed, kSizeBySpeedRandomSalt);
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    for (int axis = 0; axis < (threeAxes ? 3 : 1); ++axis)
        sizes[axis] *= std::max(0.0f, curves[separateAxes ? axis : 0]->Evaluate(t, r));
}

void SizeModule::ResetToDefaults()
{
    enabled = false;
    for (MinMaxCurve* axis : {&curve, &y, &z})
        ResetToFlatCurve(*axis);
    separateAxes = false;
}

void SizeBySpeedModule::ResetToDefaults()
{
    enabled = false;
    for (MinMaxCurve* axis : {&curve, &y, &z})
        ResetToFlatCurve(*axis);
    range = Vector2f(0, 1);
    separateAxes = false;
}

void SizeBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}
