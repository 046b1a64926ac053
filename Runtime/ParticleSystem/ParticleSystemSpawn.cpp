#include <algorithm>
#include <cstdint>

#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
size_t RoundUp(size_t value, size_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

void CloseSpawnGap(ParticleBuffer& particles, size_t spawnStart, size_t realStart, size_t count)
{
    if (spawnStart != realStart)
    {
        const size_t moved = std::min(spawnStart - realStart, count);
        const size_t end = std::min(spawnStart + count, particles.GetParticleCount());
        for (size_t k = 0; k < moved && spawnStart + count - moved + k < end; ++k)
            particles.MoveParticle(realStart + k, spawnStart + count - moved + k);
    }
    particles.Resize(realStart + count);
}

void ParticleSystem::Emit(uint64_t rateCount, uint64_t count, float endTime, float step, float pendingSteps)
{
    if (count == 0)
        return;
    size_t realStart = 0;
    const size_t spawnStart = PrepareSpawn(count, realStart);
    const bool world = m_Settings.moveWithTransform == kParticleSimulationWorld;
    const Matrix4x4f spawnTransform =
        m_Settings.moveWithTransform == kParticleSimulationLocal ? Matrix4x4f::identity : m_State.emitterToSimulation;
    SpawnParticles(m_State.emissionState, world, m_State.emitterVelocity, spawnTransform, step, endTime, pendingSteps,
                   spawnStart, rateCount, count, true);
    CloseSpawnGap(GetParticles(), spawnStart, realStart, static_cast<size_t>(count));
    if (lights.GetEnabled())
        lights.MarkNewParticles(GetParticles(), realStart, static_cast<size_t>(count));
}

size_t ParticleSystem::PrepareSpawn(uint64_t& count, size_t& realStart)
{
    ParticleBuffer& particles = GetParticles();
    const uint64_t alive = particles.GetParticleCount();
    const uint64_t limit = static_cast<uint64_t>(std::max(m_Shared->initial.maxNumParticles, 0));
    // alive and limit are far below 2^63, so neither sum wraps.
    const uint64_t total = std::min(limit, alive + std::min(count, limit));
    count = total < alive ? 0 : std::min(count, total - alive);
    realStart = static_cast<size_t>(std::min(total, alive));
    const size_t size = RoundUp(static_cast<size_t>(alive), 4) + RoundUp(static_cast<size_t>(count), 4);
    if (!particles.Reserve(RoundUp(size, 32)))
    {
        // Without the memory nothing is born: the spawn starts at the live count and writes nothing.
        count = 0;
        return static_cast<size_t>(alive);
    }
    particles.Resize(size);
    return RoundUp(realStart, 4);
}

void ParticleSystem::SpawnParticles(const EmissionState& spacingSource, bool inherit, const Vector3f& emitterVelocity,
                                    const Matrix4x4f& spawnTransform, float step, float endTime, float pendingSteps,
                                    size_t spawnStart, uint64_t rateCount, uint64_t& count, bool shapeWritesAxis)
{
    ParticleBuffer& particles = GetParticles();
    m_Shared->initial.InitializeParticles(m_Settings, particles, spawnTransform, spawnStart, endTime);
    if (shape.GetEnabled())
        shape.PlaceParticles(particles, spawnTransform, m_State.shapeScale, spawnStart, shapeWritesAxis);
    ApplyStartSpeed(spawnStart, emitterVelocity, endTime, true, inherit);

    const size_t end = particles.GetParticleCount();
    for (size_t group = spawnStart; group < end; group += 4)
    {
        float born[4];
        float steps[4];
        for (int lane = 0; lane < 4; ++lane)
        {
            const uint64_t k = group - spawnStart + lane;
            born[lane] = k < rateCount
                             ? std::clamp(spacingSource.spacing * (spacingSource.accumulator + float(k)), 0.0f, 1.0f)
                             : 0.0f;
            steps[lane] = step * born[lane];
        }
        RunPreIntegrationModules(group, group + 4, steps);
        for (int lane = 0; lane < 4; ++lane)
        {
            const size_t i = group + lane;
            const float dt = steps[lane];
            particles.agePercent[i] += dt * 100.0f * particles.invStartLifetime[i];
            // Back along the emitter's path to where it was at the particle's birth.
            const float behind = step * (pendingSteps + born[lane]);
            particles.position.x[i] +=
                (particles.velocity.x[i] + particles.animatedVelocity.x[i]) * dt - emitterVelocity.x * behind;
            particles.position.y[i] +=
                (particles.velocity.y[i] + particles.animatedVelocity.y[i]) * dt - emitterVelocity.y * behind;
            particles.position.z[i] +=
                (particles.velocity.z[i] + particles.animatedVelocity.z[i]) * dt - emitterVelocity.z * behind;
            if (particles.hasAngularVelocity)
            {
                particles.rotation.z[i] += particles.angularVelocity.z[i] * dt;
                if (particles.has3DRotation)
                {
                    particles.rotation.x[i] += particles.angularVelocity.x[i] * dt;
                    particles.rotation.y[i] += particles.angularVelocity.y[i] * dt;
                }
            }
        }
        if (sub.GetEnabled())
            sub.Update(*this, particles, group, std::min(group + 4, end), steps);
    }

    // A particle that lived less than its age in the step is gone before anyone sees it.
    size_t alive = end;
    for (size_t i = spawnStart; i < alive;)
    {
        if (!(particles.agePercent[i] > 100.0f))
        {
            ++i;
            continue;
        }
        --alive;
        particles.MoveParticle(i, alive);
        if (count > 0)
            --count;
    }
    particles.Resize(alive);
}

void ParticleSystem::ApplyStartSpeed(size_t start, const Vector3f& emitterVelocity, float endTime, bool apply,
                                     bool inherit)
{
    ParticleBuffer& particles = GetParticles();
    const float t = endTime / m_Settings.lengthInSec;
    const MinMaxCurve& startSpeed = m_Shared->initial.startSpeed;
    const size_t count = particles.GetParticleCount();
    if (apply)
    {
        for (size_t i = start; i < count; ++i)
        {
            const float speed =
                startSpeed.Evaluate(t, ParticleRandom01(particles.randomSeed[i], kStartSpeedRandomSalt));
            particles.velocity.x[i] *= speed;
            particles.velocity.y[i] *= speed;
            particles.velocity.z[i] *= speed;
        }
    }
    if (inherit && inheritVelocity.GetEnabled())
        inheritVelocity.ApplyAtBirth(particles, start, emitterVelocity, t);
}
