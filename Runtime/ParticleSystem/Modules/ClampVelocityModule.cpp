#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

void ClampVelocityModule::ResetToDefaults()
{
    enabled = false;
    // Constant 1 whose fast form waits for the first read or change.
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        *curve = MinMaxCurve();
    separateAxis = false;
    inWorldSpace = false;
    dampen = 1;
}

void ClampVelocityModule::Validate()
{
    dampen = dampen < 0 ? 0 : std::min(dampen, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        // Also turns a NaN scalar into 0.
        curve->scalar = curve->scalar > 0 ? curve->scalar : 0;
        curve->BuildOptimized();
    }
}

namespace
{
// The limit of one particle: mode 3 and 0 as constants, then the optimized form, then the keyed curves.
float EvaluateLimit(const MinMaxCurve& curve, float u, float r)
{
    if (curve.minMaxState == kMinMaxCurveRandomBetweenConstants)
    {
        const float low = curve.minCurve.GetKeyCount() > 0 ? curve.minCurve.GetKey(0).value : 0.0f;
        const float high = curve.maxCurve.GetKeyCount() > 0 ? curve.maxCurve.GetKey(0).value : 0.0f;
        return ParticleLerp(low * curve.scalar, high * curve.scalar, r);
    }
    if (curve.minMaxState == kMinMaxCurveConstant)
        return curve.scalar;
    if (curve.optimized)
        return ParticleLerp(curve.lower.Evaluate(u), curve.upper.Evaluate(u), r);
    const float high = curve.maxCurve.EvaluateUncached(u) * curve.scalar;
    if (curve.minMaxState == kMinMaxCurveRandomBetweenCurves)
        return ParticleLerp(curve.minCurve.EvaluateUncached(u) * curve.scalar, high, r);
    return high;
}

float Limited(float s, float limit, float factor)
{
    return s > limit ? s + (limit - s) * factor : s;
}

float Sign(float v)
{
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

// q·rsqrt(q) with two Newton steps on the estimate, 0 for q = 0.
float RefinedSqrt(float q)
{
    if (q <= 0)
        return 0;
    float y = 1.0f / std::sqrt(q);
    for (int k = 0; k < 2; ++k)
        y = y * (1.5f - 0.5f * q * y * y);
    return q * y;
}
} // namespace

void ClampVelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                 ParticleBuffer& particles, size_t first, size_t end, const float steps[4]) const
{
    // The share of the excess removed this step, independent of the frame rate.
    float factors[4];
    for (int lane = 0; lane < 4; ++lane)
        factors[lane] = 1.0f - std::pow(1.0f - dampen, 30.0f * steps[lane]);
    Matrix3x3f toSimulation, toModule;
    if (separateAxis)
        SelectModuleSpaceRotations(inWorldSpace, settings, state, toSimulation, toModule);
    const MinMaxCurve* const axes[3] = {&x, &y, &z};
    for (size_t i = first; i < end; ++i)
    {
        const float factor = factors[(i - first) & 3];
        const float u = particles.agePercent[i] * 0.01f;
        const Vector3f animated(particles.animatedVelocity.x[i], particles.animatedVelocity.y[i],
                                particles.animatedVelocity.z[i]);
        const Vector3f total =
            Vector3f(particles.velocity.x[i], particles.velocity.y[i], particles.velocity.z[i]) + animated;
        Vector3f result;
        if (!separateAxis)
        {
            const float limit =
                EvaluateLimit(magnitude, u, ParticleRandom01(particles.randomSeed[i], kClampVelocityRandomSalt));
            const float q = Dot(total, total);
            const float s = RefinedSqrt(q);
            const float limitedSpeed = Sign(s) * Limited(s, limit, factor);
            const Vector3f direction = q > 0.00001f ? total / s : Vector3f(0, 0, 0);
            result = direction * limitedSpeed - animated;
        }
        else
        {
            float r[3];
            ParticleRandom01x3(particles.randomSeed[i], kClampVelocityRandomSalt, r);
            Vector3f w = toModule * total;
            for (int k = 0; k < 3; ++k)
                w[k] = Sign(w[k]) * Limited(std::fabs(w[k]), EvaluateLimit(*axes[k], u, r[k]), factor);
            // Back in simulation space before the animated velocity, which is kept there, comes off.
            result = toSimulation * w - animated;
        }
        particles.velocity.x[i] = result.x;
        particles.velocity.y[i] = result.y;
        particles.velocity.z[i] = result.z;
    }
}
