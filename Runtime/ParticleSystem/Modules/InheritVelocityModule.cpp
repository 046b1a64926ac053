#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

InheritVelocityModule::InheritVelocityModule() : ParticleSystemModule(false)
{
    ResetToDefaults();
}

void InheritVelocityModule::ResetToDefaults()
{
    enabled = false;
    m_Mode = kInheritVelocityInitial;
    m_Curve.scalar = 0;
    m_Curve.BuildOptimized();
}

void InheritVelocityModule::Validate()
{
    m_Curve.scalar = std::clamp(m_Curve.scalar, -100000.0f, 100000.0f);
    m_Curve.BuildOptimized();
}

void InheritVelocityModule::UpgradeFromLegacyFactor(float factor)
{
    if (!(factor > 0))
        return;
    enabled = true;
    m_Curve.minMaxState = kMinMaxCurveConstant;
    m_Curve.scalar = factor;
    m_Curve.BuildOptimized();
}

namespace
{
bool IsConstantFactor(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMinMaxCurveConstant || curve.minMaxState == kMinMaxCurveRandomBetweenConstants;
}

void AddScaled(ParticleVectorStreams& target, size_t i, const Vector3f& v, float factor)
{
    target.x[i] += v.x * factor;
    target.y[i] += v.y * factor;
    target.z[i] += v.z * factor;
}
} // namespace

void InheritVelocityModule::ApplyAtBirth(ParticleBuffer& particles, size_t first, const Vector3f& emitterVelocity,
                                         float t) const
{
    if (m_Mode != kInheritVelocityInitial)
        return;
    const size_t count = particles.GetParticleCount();
    if (IsConstantFactor(m_Curve))
    {
        for (size_t i = first; i < count; ++i)
            AddScaled(particles.velocity, i, emitterVelocity,
                      m_Curve.Evaluate(t, ParticleRandom01(particles.randomSeed[i], kInheritVelocityRandomSalt)));
        return;
    }
    if (!particles.hasInitialEmitterVelocity)
        return;
    for (size_t i = first; i < count; ++i)
    {
        particles.initialEmitterVelocity.x[i] = emitterVelocity.x;
        particles.initialEmitterVelocity.y[i] = emitterVelocity.y;
        particles.initialEmitterVelocity.z[i] = emitterVelocity.z;
    }
}

void InheritVelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                   ParticleBuffer& particles, size_t first, size_t end) const
{
    if (settings.moveWithTransform != kParticleSimulationWorld)
        return;
    const bool current = m_Mode == kInheritVelocityCurrent;
    if (!current && (IsConstantFactor(m_Curve) || !particles.hasInitialEmitterVelocity))
        return;
    for (size_t i = first; i < end; ++i)
    {
        const Vector3f source =
            current ? state.emitterVelocity
                    : Vector3f(particles.initialEmitterVelocity.x[i], particles.initialEmitterVelocity.y[i],
                               particles.initialEmitterVelocity.z[i]);
        const float factor =
            m_Curve.minMaxState == kMinMaxCurveConstant
                ? m_Curve.scalar
                : m_Curve.Evaluate(particles.agePercent[i] * 0.01f,
                                   ParticleRandom01(particles.randomSeed[i], kInheritVelocityRandomSalt));
        AddScaled(particles.animatedVelocity, i, source, factor);
    }
}
