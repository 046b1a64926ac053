#include "Runtime/ParticleSystem/Modules/VelocityModule.h"

#include <algorithm>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveIntegral.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

void VelocityModule::ResetToDefaults()
{
    enabled = false;
    ResetToConstant(x, 0);
    ResetToConstant(y, 0);
    ResetToConstant(z, 0);
    inWorldSpace = false;
}

void VelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& particles, size_t first, size_t end) const
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    const ThreeAxisCurvePath path = ChooseThreeAxisCurvePath(curves);
    Matrix3x3f toSimulation;
    const bool transform = SelectModuleSpaceRotation(inWorldSpace, settings, state, toSimulation);
    // One loop per path, so the inner loop carries no branch on the modes.
    const auto run = [&](auto value, bool random)
    {
        for (size_t group = first; group < end; group += 4)
        {
            const size_t lanes = std::min<size_t>(4, end - group);
            for (size_t lane = 0; lane < lanes; ++lane)
            {
                const size_t i = group + lane;
                float r[3] = {0, 0, 0};
                if (random)
                    ParticleRandom01x3(particles.randomSeed[i], kVelocityRandomSalt, r);
                const float t = particles.agePercent[i] * 0.01f;
                Vector3f v(value(x, t, r[0]), value(y, t, r[1]), value(z, t, r[2]));
                if (transform)
                    v = toSimulation * v;
                particles.animatedVelocity.x[i] += v.x;
                particles.animatedVelocity.y[i] += v.y;
                particles.animatedVelocity.z[i] += v.z;
            }
        }
    };
    switch (path)
    {
    case kCurvePathConstant:
    {
        Vector3f constant(x.scalar, y.scalar, z.scalar);
        if (transform)
            constant = toSimulation * constant;
        for (size_t i = first; i < end; ++i)
        {
            particles.animatedVelocity.x[i] += constant.x;
            particles.animatedVelocity.y[i] += constant.y;
            particles.animatedVelocity.z[i] += constant.z;
        }
        break;
    }
    case kCurvePathOptimized:
        run([](const MinMaxCurve& c, float t, float) { return c.upper.Evaluate(t); }, false);
        break;
    default:
        run([path](const MinMaxCurve& c, float t, float r) { return EvaluateOnCurvePath(path, c, t, r); }, true);
        break;
    }
}

void VelocityModule::ApplyAtBirth(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& particles) const
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    const MinMaxCurveIntegral integrals[3] = {MinMaxCurveIntegral(x), MinMaxCurveIntegral(y), MinMaxCurveIntegral(z)};
    Matrix3x3f toSimulation;
    const bool transform = SelectModuleSpaceRotation(inWorldSpace, settings, state, toSimulation);
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        float r[3];
        ParticleRandom01x3(particles.randomSeed[i], kVelocityRandomSalt, r);
        const float t = particles.agePercent[i] * 0.01f;
        const float lifetime = 1.0f / particles.invStartLifetime[i];
        Vector3f moved, v;
        for (int k = 0; k < 3; ++k)
        {
            moved[k] = lifetime * integrals[k].Evaluate(t, r[k]);
            v[k] = curves[k]->Evaluate(t, r[k]);
        }
        if (transform)
        {
            moved = toSimulation * moved;
            v = toSimulation * v;
        }
        particles.position.x[i] += moved.x;
        particles.position.y[i] += moved.y;
        particles.position.z[i] += moved.z;
        particles.animatedVelocity.x[i] += v.x;
        particles.animatedVelocity.y[i] += v.y;
        particles.animatedVelocity.z[i] += v.z;
    }
}

void VelocityModule::GetVelocityBounds(Vector3f& outMin, Vector3f& outMax, const Matrix4x4f& matrix,
                                       float duration) const
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k)
    {
        const auto [low, high] = curves[k]->FindMinMax();
        outMin[k] = duration * low;
        outMax[k] = duration * high;
    }
    if (!inWorldSpace)
        return;
    const AABB box((outMin + outMax) * 0.5f, (outMax - outMin) * 0.5f);
    const AABB moved = TransformBoundingBox(box, matrix);
    outMin = moved.GetMin();
    outMax = moved.GetMax();
}
