#include "Runtime/ParticleSystem/Modules/RotationModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveIntegral.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// A quarter turn per second about z.
constexpr float kDefaultSpin = 0.7853982f;

void ResetSpin(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& curve)
{
    for (MinMaxCurve* axis : {&x, &y, &curve})
        *axis = MinMaxCurve();
    ResetToConstant(x, 0);
    ResetToConstant(y, 0);
    ResetToConstant(curve, kDefaultSpin);
}

// The streams of the axes a module drives: z alone, or x, y and z with separate axes (and 3D rotation).
int DrivenAxes(const ParticleBuffer& particles, bool separateAxes, float* outStreams[3],
               const MinMaxCurve* outCurves[3], const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z,
               ParticleVectorStreams& streams)
{
    int axes = 0;
    if (separateAxes && particles.has3DRotation)
    {
        outCurves[axes] = &x;
        outStreams[axes++] = streams.x.data();
        outCurves[axes] = &y;
        outStreams[axes++] = streams.y.data();
    }
    outCurves[axes] = &z;
    outStreams[axes++] = streams.z.data();
    return axes;
}

// Adds direction × curve(time, random) to each driven axis of particles [first, end).
template <class TimeOf>
void AddSpin(ParticleBuffer& particles, const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& curve,
             bool separateAxes, uint32_t salt, float randomizeShare, size_t first, size_t end, TimeOf timeOf)
{
    if (!particles.hasAngularVelocity)
        return;
    float* streams[3] = {};
    const MinMaxCurve* curves[3] = {};
    const int axes = DrivenAxes(particles, separateAxes, streams, curves, x, y, curve, particles.angularVelocity);
    for (int axis = 0; axis < axes; ++axis)
    {
        const MinMaxCurve& c = *curves[axis];
        float* spin = streams[axis];
        for (size_t group = first; group < end; group += 4)
        {
            const size_t lanes = std::min<size_t>(4, end - group);
            for (size_t lane = 0; lane < lanes; ++lane)
            {
                const size_t i = group + lane;
                const uint32_t seed = particles.randomSeed[i];
                const float value = c.minMaxState == kMinMaxCurveConstant ? c.scalar
                                    : c.IsRandom() ? c.Evaluate(timeOf(i), ParticleRandom01(seed, salt))
                                                   : c.Evaluate(timeOf(i), 0);
                spin[i] += RotationDirection(seed, randomizeShare) * value;
            }
        }
    }
}
} // namespace

float RotationDirection(uint32_t seed, float randomizeShare)
{
    return ParticleRandom01(seed, kRotationDirectionRandomSalt) > randomizeShare ? 1.0f : -1.0f;
}

void RotationModule::Update(ParticleBuffer& particles, float randomizeShare, size_t first, size_t end) const
{
    AddSpin(particles, x, y, curve, separateAxes, kRotationRandomSalt, randomizeShare, first, end,
            [&](size_t i) { return particles.agePercent[i] * 0.01f; });
}

void RotationBySpeedModule::Update(ParticleBuffer& particles, float randomizeShare, size_t first, size_t end) const
{
    const ParticleSpeedRemap remap = ComputeSpeedRemap(range.x, range.y);
    AddSpin(particles, x, y, curve, separateAxes, kRotationBySpeedRandomSalt, randomizeShare, first, end,
            [&](size_t i)
            {
                const Vector3f v(particles.velocity.x[i] + particles.animatedVelocity.x[i],
                                 particles.velocity.y[i] + particles.animatedVelocity.y[i],
                                 particles.velocity.z[i] + particles.animatedVelocity.z[i]);
                return remap.Map(Magnitude(v));
            });
}

void RotationModule::ApplyAtBirth(ParticleBuffer& particles, float randomizeShare) const
{
    float* streams[3] = {};
    const MinMaxCurve* curves[3] = {};
    const int axes = DrivenAxes(particles, separateAxes, streams, curves, x, y, curve, particles.rotation);
    const size_t count = particles.GetParticleCount();
    for (int axis = 0; axis < axes; ++axis)
    {
        const MinMaxCurveIntegral integral(*curves[axis]);
        float* turned = streams[axis];
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t seed = particles.randomSeed[i];
            const float lifetime = 1.0f / particles.invStartLifetime[i];
            turned[i] +=
                RotationDirection(seed, randomizeShare) * lifetime *
                integral.Evaluate(particles.agePercent[i] * 0.01f, ParticleRandom01(seed, kRotationRandomSalt));
        }
    }
}

void RotationModule::ResetToDefaults()
{
    enabled = false;
    ResetSpin(x, y, curve);
    separateAxes = false;
}

void RotationBySpeedModule::ResetToDefaults()
{
    enabled = false;
    ResetSpin(x, y, curve);
    separateAxes = false;
    range = Vector2f(0, 1);
}

void RotationBySpeedModule::CheckConsistency()
{
    if (range.y < range.x + 0.001f)
        range.y = range.x + 0.001f;
}
