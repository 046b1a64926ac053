#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// Below this a replay step is taken as the window's end.
constexpr float kReplayEpsilon = 0.0001f;

// The part of dt beyond the delay; the delay shrinks by dt but never below 0.
void ConsumeStartDelay(float& delay, float& dt)
{
    if (delay <= 0)
        return;
    const float beyond = std::max(dt - delay, 0.0f);
    delay = std::max(delay - dt, 0.0f);
    dt = beyond;
}

float MaxLifetimeBelow(const ParticleSystem& system, float parentLifetime, std::vector<const ParticleSystem*>& chain)
{
    float result = 0;
    chain.push_back(&system);
    for (const SubEmitterData& entry : system.sub.subEmitters)
    {
        const ParticleSystem* child = entry.emitter.Dereference();
        if (child == nullptr || std::find(chain.begin(), chain.end(), child) != chain.end())
            continue;
        const float life = child->GetSharedData().initial.startLifetime.FindMinMax().second + parentLifetime;
        result = std::max({result, life, MaxLifetimeBelow(*child, life, chain)});
    }
    chain.pop_back();
    return result;
}
} // namespace

float ParticleSystem::MaxLifetimeWithSubEmitters(float parentLifetime) const
{
    // Systems naming each other would otherwise recurse without end.
    std::vector<const ParticleSystem*> chain;
    return MaxLifetimeBelow(*this, parentLifetime, chain);
}

void ParticleSystem::SimulateStep(uint32_t flags, int32_t collisionParticleCount, float t)
{
    PrepareUpdate();
    RunSimulation(flags, collisionParticleCount, t, CurrentParticleStepSettings());
    CompleteUpdate();
}

bool ParticleSystem::ComputePrewarmStart(float t, float& span)
{
    const float step = CurrentParticleStepSettings().fixedTimestep;
    const float lifetime = m_Shared->initial.startLifetime.FindMinMax().second;
    const float duration = m_Settings.lengthInSec;
    if (!m_Settings.looping && lifetime + duration < t)
        return false;
    const float chained = sub.GetEnabled() ? MaxLifetimeWithSubEmitters(lifetime) : 0.0f;
    const float longest = std::max(chained, lifetime);
    const float remainder = std::fmod(t, step);
    float start = t - longest - remainder;
    span = remainder + longest;
    if (!m_Settings.prewarm)
    {
        start = std::max(start, 0.0f);
        span = std::min(span, t);
    }
    span /= std::max(m_Settings.simulationSpeed, 0.001f);
    // A window reaching back before 0 is moved forward by whole cycles.
    const float sign = start < 0 ? -1.0f : 1.0f;
    const float windowStart = start < 0 ? start + duration * std::ceil(-start / duration) : start;
    const float windowEnd = std::fabs(start) + windowStart;
    m_State.time = std::fmod(windowStart, duration);

    EmissionState replay;
    replay.random.SetSeed(m_Settings.randomSeed);
    if (!(windowEnd + step > windowEnd) || !(windowStart + step > windowStart))
    {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                          "likely a too large value.",
                          GetInstanceID());
        return false;
    }
    float accumulator = 0;
    if (windowStart + kReplayEpsilon < windowEnd)
    {
        for (float a = windowStart; a + kReplayEpsilon < windowEnd; a += step)
        {
            const float t0 = std::fmod(a, duration);
            const float t1 = std::fmod(a + step, duration);
            if (!emission.GetEnabled())
                continue;
            uint64_t rateCount = 0;
            emission.CountOverDistance(replay, Vector3f(0, 0, 0), t1, step, duration);
            emission.CountOverTime(replay, rateCount, t0, t1, duration);
        }
        accumulator = replay.accumulator;
    }
    m_State.emissionState.accumulator = (sign > 0 ? accumulator : 1.0f - accumulator) + kReplayEpsilon;
    return true;
}

void ParticleSystem::Simulate(uint32_t flags, float t)
{
    GetParticleSystemManager().SyncJobs(true);
    const uint32_t fixed = flags & kParticleSimulateFixedSteps;
    if ((flags & kParticleSimulateRestart) == 0)
    {
        m_State.playState = kParticleSystemPlaying;
        SimulateStep(fixed, 0, t);
        m_State.playState = kParticleSystemPaused;
        m_State.needsRestart = false;
        RemoveFromActiveList();
        return;
    }
    ReseedModules();
    m_State.needsRestart = true;
    m_State.stopEmitting = true;
    m_State.stopTime = Now();
    ClearAndSettle();
    Play(false);

    const bool zeroOrNotLooping = t == 0 || !m_Settings.looping;
    float delayed = 0;
    if (zeroOrNotLooping)
    {
        delayed = t;
        if (m_State.time == 0)
            ConsumeStartDelay(m_State.startDelayRemaining, delayed);
    }
    float span = 0;
    if (ComputePrewarmStart(delayed, span))
    {
        const bool closedForm = m_State.isProcedural && !m_State.settingsChanged;
        SimulateStep(fixed | (closedForm ? uint32_t(kParticleSimulateProcedural) : 0u), 0, span);
        if (!zeroOrNotLooping)
            SimulateStep(fixed, 0, t);
        m_State.playState = kParticleSystemPaused;
        m_State.needsRestart = false;
        RemoveFromActiveList();
        return;
    }
    m_State.needsRestart = true;
    m_State.stopEmitting = true;
    m_State.stopTime = Now();
    ClearAndSettle();
}

bool ParticleSystem::Prewarm()
{
    if (!m_Settings.prewarm || !m_Settings.looping)
        return true;
    Simulate(kParticleSimulateRestart | kParticleSimulateFixedSteps, 0);
    return m_State.playState != kParticleSystemStopped;
}

bool ParticleSystem::IsAliveAt(double t) const
{
    const float lifetime = m_Shared->initial.startLifetime.scalar;
    if (!m_Settings.looping && t - m_State.cullTime + m_State.time > double(m_Settings.lengthInSec) + lifetime)
        return false;
    return !(m_State.stopEmitting && t - m_State.stopTime > lifetime);
}

bool ParticleSystem::IsPlaying() const
{
    if (m_State.culled && !IsAliveAt(Now()))
        return false;
    return m_State.playState == kParticleSystemPlaying;
}

void ParticleSystem::Cull()
{
    if (!GetPlayModeFlag())
        return;
    m_State.culled = true;
    m_State.cullTime = Now();
    RemoveFromActiveList();
}

void ParticleSystem::Wake()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (m_State.playState != kParticleSystemPlaying || !GetPlayModeFlag())
        return;
    const double now = Now();
    if (!IsAliveAt(now))
    {
        m_State.needsRestart = true;
        m_State.stopEmitting = true;
        m_State.stopTime = now;
        ClearAndSettle();
        return;
    }
    const float length = m_Settings.lengthInSec;
    const auto wrap = [&](double span)
    { return m_Settings.looping ? float(std::fmod(span, double(length))) : float(span); };
    const double elapsed = now - m_State.cullTime;
    const bool stopEmitting = m_State.stopEmitting;
    const double stopTime = m_State.stopTime;
    if (stopTime > m_State.cullTime)
    {
        // Stopped while asleep: emission ran until the stop, then only the particles went on.
        m_State.stopEmitting = false;
        const double first = stopTime - m_State.cullTime;
        Simulate(kParticleSimulateFixedSteps, wrap(first));
        m_State.stopEmitting = true;
        Simulate(kParticleSimulateFixedSteps, wrap(elapsed - first));
    }
    else
        Simulate(kParticleSimulateFixedSteps, wrap(elapsed));
    m_State.needsRestart = false;
    RemoveFromActiveList();
    Play(true);
    m_State.stopEmitting = stopEmitting;
    m_State.stopTime = stopTime;
}

void ParticleSystem::RecordProceduralEmission(uint64_t rateCount, uint64_t count, float endTime, float step)
{
    dynamic_array<ProceduralEmission>& records = m_State.proceduralRecords;
    uint64_t recorded = 0;
    for (const ProceduralEmission& record : records)
        recorded += uint64_t(record.count);
    const uint64_t limit = uint64_t(std::max(m_Shared->initial.maxNumParticles, 0));
    const uint64_t total = std::min(limit, recorded + std::min(count, limit));
    if (total <= recorded)
        return;
    ProceduralEmission record;
    record.endTime = endTime;
    record.accumulator = m_State.emissionState.accumulator;
    record.interval = m_State.emissionState.spacing * step;
    record.count = int32_t(total - recorded);
    record.rateCount = rateCount;
    records.push_back(record);
}

void ParticleSystem::ProceduralFastForward()
{
    dynamic_array<ProceduralEmission>& records = m_State.proceduralRecords;
    if (records.empty())
        return;
    const bool world = m_Settings.moveWithTransform == kParticleSimulationWorld;
    const Matrix4x4f spawnTransform = world ? m_State.emitterToSimulation : Matrix4x4f::identity;
    InitialModule& initial = m_Shared->initial;
    Vector3f gravity = initial.GetGravity() * initial.gravityModifier.scalar;
    if (!world)
        gravity = Matrix3x3f(m_State.worldToLocal) * gravity;

    ParticleBuffer& particles = GetParticles();
    size_t total = 0;
    for (const ProceduralEmission& record : records)
        total += size_t(record.count);
    // Whole blocks of four are written, so the last one has room past the total.
    const size_t room = ((total + 3) & ~size_t(3)) + 4;
    if (!particles.Reserve((room + 31) & ~size_t(31)))
        return;
    particles.Resize(room);
    size_t count = 0;
    // Each kept record's particles and the normalised time they were emitted at.
    struct Written
    {
        size_t first, end;
        float t;
    };
    dynamic_array<Written> written(kMemTempAlloc);
    for (size_t r = 0; r < records.size();)
    {
        const ProceduralEmission& record = records[r];
        const size_t first = count;
        initial.InitializeProceduralEmission(m_Settings, particles, spawnTransform, Vector3f(0, 0, 0), record, count);
        if (count == first)
        {
            // Nothing of it lives any more: the last record takes its place.
            records[r] = records.back();
            records.resize(records.size() - 1, false);
            continue;
        }
        written.push_back({first, count, record.endTime / m_Settings.lengthInSec});
        ++r;
    }
    particles.Resize(count);
    // The shape places them all before their start speed and the travel since their birth.
    if (shape.GetEnabled())
        shape.PlaceParticles(particles, spawnTransform, m_State.shapeScale, 0, true);
    if (lights.GetEnabled())
        lights.MarkNewParticles(particles, 0, count);
    for (const Written& range : written)
    {
        for (size_t i = range.first; i < range.end; ++i)
        {
            const float age = particles.agePercent[i] * 0.01f / particles.invStartLifetime[i];
            const float speed =
                initial.startSpeed.Evaluate(range.t, ParticleRandom01(particles.randomSeed[i], kStartSpeedRandomSalt));
            const Vector3f u =
                Vector3f(particles.velocity.x[i], particles.velocity.y[i], particles.velocity.z[i]) * speed;
            const Vector3f p = Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i]) +
                               u * age + gravity * (0.5f * age * age);
            const Vector3f v = u + gravity * age;
            particles.position.x[i] = p.x;
            particles.position.y[i] = p.y;
            particles.position.z[i] = p.z;
            particles.velocity.x[i] = v.x;
            particles.velocity.y[i] = v.y;
            particles.velocity.z[i] = v.z;
        }
    }
    KillDeadParticles(0);
    // The birth steps of particles created with part of their life gone, in this order.
    if (m_Shared->rotation.GetEnabled())
        m_Shared->rotation.ApplyAtBirth(particles, initial.randomizeRotationDirection);
    if (velocity.GetEnabled())
        velocity.ApplyAtBirth(m_Settings, m_State, particles);
    if (force.GetEnabled())
        force.IntegrateProcedural(m_Settings, m_State, particles);
}
