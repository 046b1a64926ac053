#include "Runtime/ParticleSystem/Modules/SizeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ShapeMath.h"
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

// Four particles' speeds mapped to curve time: |v + a| is the squared length times the refined reciprocal
// square root, 0 at rest.
ShapeMath::Lanes MapSpeeds4(const float* vx, const float* vy, const float* vz, const float* ax, const float* ay,
                            const float* az, const ParticleSpeedRemap& remap)
{
    using namespace ShapeMath;
    const Lanes x = Add(_mm_loadu_ps(vx), _mm_loadu_ps(ax));
    const Lanes y = Add(_mm_loadu_ps(vy), _mm_loadu_ps(ay));
    const Lanes z = Add(_mm_loadu_ps(vz), _mm_loadu_ps(az));
    const Lanes speed = Sqrt(Add(Add(Mul(x, x), Mul(y, y)), Mul(z, z)));
    const Lanes t = Add(Mul(speed, Splat(remap.scale)), Splat(remap.offset));
    return _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), Splat(1.0f));
}

// A cubic four times over, in the order of CurveCubic::Evaluate so that every lane gives its bits.
ShapeMath::Lanes EvaluateCubic4(const CurveCubic& cubic, ShapeMath::Lanes x)
{
    using namespace ShapeMath;
    return Add(Splat(cubic.d), Mul(x, Add(Splat(cubic.c), Mul(x, Add(Splat(cubic.b), Mul(x, Splat(cubic.a)))))));
}

// The two-piece fast form four times over, as OptimizedCurve::Evaluate.
ShapeMath::Lanes EvaluateOptimized4(const OptimizedCurve& curve, ShapeMath::Lanes t)
{
    using namespace ShapeMath;
    const Lanes split = Splat(curve.split);
    return Select(_mm_cmpgt_ps(t, split), EvaluateCubic4(curve.segment1, Sub(t, split)),
                  EvaluateCubic4(curve.segment0, t));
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
    using namespace ShapeMath;
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    float* const sizes[3] = {sizeX, sizeY, sizeZ};
    const int axes = particles.has3DSize ? 3 : 1;
    const ParticleSpeedRemap remap = ComputeSpeedRemap(range.x, range.y);
    // The streams are written up to the count rounded up to four.
    const size_t count = particles.GetParticleCount();
    const ParticleVectorStreams& v = particles.velocity;
    const ParticleVectorStreams& a = particles.animatedVelocity;
    for (size_t i = 0; i < count; i += 4)
    {
        const Lanes t = MapSpeeds4(&v.x[i], &v.y[i], &v.z[i], &a.x[i], &a.y[i], &a.z[i], remap);
        const size_t lanes = std::min<size_t>(4, count - i);
        for (int axis = 0; axis < axes; ++axis)
        {
            float* size = sizes[axis];
            if (size == nullptr)
                continue;
            const MinMaxCurve& c = *curves[separateAxes ? axis : 0];
            // Outside the random modes both fast forms are the one curve.
            if (c.minMaxState == kMinMaxCurveConstant || (c.optimized && !c.IsRandom()))
            {
                const Lanes factor =
                    _mm_max_ps(c.minMaxState == kMinMaxCurveConstant ? Splat(c.scalar) : EvaluateOptimized4(c.upper, t),
                               _mm_setzero_ps());
                float factors[4];
                _mm_storeu_ps(factors, factor);
                if (lanes == 4)
                    _mm_storeu_ps(size + i, Mul(_mm_loadu_ps(size + i), factor));
                else
                    for (size_t k = 0; k < lanes; ++k)
                        size[i + k] *= factors[k];
                continue;
            }
            float times[4];
            _mm_storeu_ps(times, t);
            for (size_t k = 0; k < lanes; ++k)
            {
                const float r = ParticleRandom01(particles.randomSeed[i + k], kSizeBySpeedRandomSalt);
                size[i + k] *= std::max(0.0f, c.Evaluate(times[k], r));
            }
        }
    }
}

void SizeBySpeedModule::EvaluateParticleSize(const ParticleRecord& particle, bool threeAxes, float* sizes) const
{
    // One lane of the buffer's form, so a particle draws the size the update gives it.
    const float vx[4] = {particle.velocity.x}, vy[4] = {particle.velocity.y}, vz[4] = {particle.velocity.z};
    const float ax[4] = {particle.animatedVelocity.x}, ay[4] = {particle.animatedVelocity.y},
                az[4] = {particle.animatedVelocity.z};
    float times[4];
    _mm_storeu_ps(times, MapSpeeds4(vx, vy, vz, ax, ay, az, ComputeSpeedRemap(range.x, range.y)));
    const float r = ParticleRandom01(particle.randomSeed, kSizeBySpeedRandomSalt);
    const MinMaxCurve* const curves[3] = {&curve, &y, &z};
    for (int axis = 0; axis < (threeAxes ? 3 : 1); ++axis)
        sizes[axis] *= std::max(0.0f, curves[separateAxes ? axis : 0]->Evaluate(times[0], r));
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
