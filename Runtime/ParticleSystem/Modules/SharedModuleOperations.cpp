#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

ParticleSpeedRemap ComputeSpeedRemap(float rangeMin, float rangeMax)
{
    ParticleSpeedRemap remap;
    // A binding can write an empty range, which the load check never sees: every speed reads time 0.
    if (rangeMax == rangeMin)
    {
        remap.scale = 0;
        return remap;
    }
    remap.scale = 1.0f / (rangeMax - rangeMin);
    remap.offset = -rangeMin * remap.scale;
    return remap;
}

bool SelectModuleSpaceRotation(bool moduleInWorld, bool systemInWorld, const Matrix3x3f& toLocal,
                               const Matrix3x3f& toWorld, Matrix3x3f& out)
{
    if (moduleInWorld == systemInWorld)
    {
        out = Matrix3x3f::identity;
        return false;
    }
    out = moduleInWorld ? toLocal : toWorld;
    return true;
}

bool SelectModuleSpaceRotations(bool moduleInWorld, bool systemInWorld, const Matrix3x3f& toLocal,
                                const Matrix3x3f& toWorld, Matrix3x3f& toSimulation, Matrix3x3f& toModule)
{
    if (moduleInWorld == systemInWorld)
    {
        toSimulation = toModule = Matrix3x3f::identity;
        return false;
    }
    toSimulation = moduleInWorld ? toLocal : toWorld;
    toModule = moduleInWorld ? toWorld : toLocal;
    return true;
}

bool SelectModuleSpaceRotation(bool moduleInWorld, const ParticleSystemMainSettings& settings,
                               const ParticleSystemState& state, Matrix3x3f& out)
{
    return SelectModuleSpaceRotation(moduleInWorld, settings.moveWithTransform == kParticleSimulationWorld,
                                     Matrix3x3f(state.worldToLocal), Matrix3x3f(state.localToWorld), out);
}

bool SelectModuleSpaceRotations(bool moduleInWorld, const ParticleSystemMainSettings& settings,
                                const ParticleSystemState& state, Matrix3x3f& toSimulation, Matrix3x3f& toModule)
{
    return SelectModuleSpaceRotations(moduleInWorld, settings.moveWithTransform == kParticleSimulationWorld,
                                      Matrix3x3f(state.worldToLocal), Matrix3x3f(state.localToWorld), toSimulation,
                                      toModule);
}

void GetParticleWorldState(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                           const ParticleBuffer& particles, size_t index, Vector3f& position, Vector3f& velocity)
{
    position = Vector3f(particles.position.x[index], particles.position.y[index], particles.position.z[index]);
    velocity = Vector3f(particles.velocity.x[index] + particles.animatedVelocity.x[index],
                        particles.velocity.y[index] + particles.animatedVelocity.y[index],
                        particles.velocity.z[index] + particles.animatedVelocity.z[index]);
    if (settings.moveWithTransform == kParticleSimulationWorld)
        return;
    const Matrix3x3f rotation(state.localToWorld);
    position = rotation * position + state.localToWorld.GetPosition();
    velocity = rotation * velocity;
}

ThreeAxisCurvePath ChooseThreeAxisCurvePath(const MinMaxCurve* const curves[3])
{
    bool constant = true, optimized = true, random = true;
    for (int k = 0; k < 3; ++k)
    {
        constant = constant && curves[k]->minMaxState == kMinMaxCurveConstant;
        optimized = optimized && curves[k]->optimized;
        random = random && curves[k]->IsRandom();
    }
    if (constant)
        return kCurvePathConstant;
    if (optimized)
        return random ? kCurvePathOptimizedRandom : kCurvePathOptimized;
    return kCurvePathGeneral;
}

float EvaluateOnCurvePath(ThreeAxisCurvePath path, const MinMaxCurve& curve, float t, float r)
{
    switch (path)
    {
    case kCurvePathConstant:
        return curve.scalar;
    case kCurvePathOptimizedRandom:
        return ParticleLerp(curve.lower.Evaluate(t), curve.upper.Evaluate(t), r);
    case kCurvePathOptimized:
        return curve.upper.Evaluate(t);
    default:
    {
        const float high = curve.maxCurve.EvaluateUncached(t) * curve.scalar;
        if (curve.minMaxState == kMinMaxCurveRandomBetweenCurves)
            return ParticleLerp(curve.minCurve.EvaluateUncached(t) * curve.scalar, high, r);
        return high;
    }
    }
}
