#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// What a frame's requests are reserved for at most; more grow the queue.
constexpr size_t kReservedRequests = 1024;
constexpr float kSmallLength = 0.00001f;

// The spawn frame of a child: z along the parent particle's velocity, identity when it has none.
Matrix3x3f RotationAlong(const Vector3f& velocity)
{
    const float length = Magnitude(velocity);
    if (length <= kSmallLength)
        return Matrix3x3f::identity;
    const Vector3f d = velocity / length;
    const Vector3f up(0, std::fabs(d.z), 1 - std::fabs(d.z));
    const Vector3f side = Cross(up, d);
    const float sideLength = Magnitude(side);
    if (sideLength < kSmallLength)
        return Matrix3x3f::identity;
    const Vector3f x = side / sideLength;
    const Vector3f y = Cross(d, x);
    Matrix3x3f m;
    for (int r = 0; r < 3; ++r)
    {
        m.Get(r, 0) = x[r];
        m.Get(r, 1) = y[r];
        m.Get(r, 2) = d[r];
    }
    const bool orthonormal = std::fabs(Dot(x, y)) < 0.000001f && std::fabs(Dot(y, d)) < 0.000001f &&
                             std::fabs(SqrMagnitude(y) - 1) < 0.000001f;
    return orthonormal ? m : Matrix3x3f::identity;
}

// A count between a burst's bounds from one generator draw; reversed bounds count down from the minimum.
int64_t BurstCount(int64_t low, int64_t high, uint32_t r)
{
    if (low <= high)
        return low + int64_t(r % uint64_t(high - low + 1));
    if (low > high + 1)
        return low - int64_t(r % uint64_t(low - high - 1));
    return low;
}
} // namespace

void ParticleSystem::PrepareSubEmitters()
{
    dynamic_array<ParticleSystem*> systems(kMemTempAlloc);
    dynamic_array<int32_t> properties(kMemTempAlloc);
    int births = 0, collisions = 0, deaths = 0;
    const int count = sub.CollectSubEmitters(systems, &properties, births, collisions, deaths);
    GetParticles().EnsureSubEmitterStreams(std::min(births, int(ParticleBuffer::kMaxSubEmitterStreams)));
    SubEmitterFrame& frame = m_SubEmitters;
    frame.entries.resize(size_t(count), true);
    frame.birthCount = births;
    frame.collisionCount = collisions;
    frame.deathCount = deaths;
    for (int i = 0; i < count; ++i)
    {
        ParticleSystem& child = *systems[i];
        SubEmitterEntry& entry = frame.entries[i];
        entry = SubEmitterEntry();
        if (i < births)
        {
            const ParticleSystemMainSettings& settings = child.GetSettings();
            entry.startDelay = settings.startDelay.Evaluate(0, ParticleRandom01(settings.randomSeed, 0));
            entry.cycleLength = settings.looping ? std::numeric_limits<float>::max() : settings.lengthInSec;
            entry.startLifetime = child.GetInitialModule().startLifetime.scalar;
        }
        entry.emission = &child.emission;
        entry.properties = properties[i];
        entry.system = &child;
    }
    frame.pending.clear();
    if (count > 0)
        frame.pending.reserve(std::min(size_t(count) * (GetParticles().GetParticleCount() + 5), kReservedRequests));
}

namespace
{
// The parent particle's world place and motion, and by the child's bits its colour, size and rotation.
SubEmitterEmission RequestFrom(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                               const ParticleBuffer& particles, const SubEmitterEntry& entry, size_t particle)
{
    SubEmitterEmission request;
    GetParticleWorldState(settings, state, particles, particle, request.position, request.velocity);
    if (entry.properties & kSubEmitterInheritColor)
        request.color = particles.color[particle];
    if (entry.properties & kSubEmitterInheritSize)
        request.size =
            particles.has3DSize
                ? Vector3f(particles.size.x[particle], particles.size.y[particle], particles.size.z[particle])
                : Vector3f(particles.size.x[particle], particles.size.x[particle], particles.size.x[particle]);
    if (entry.properties & kSubEmitterInheritRotation)
    {
        const float z = particles.rotation.z[particle];
        request.rotation = particles.has3DRotation
                               ? Vector3f(particles.rotation.x[particle], particles.rotation.y[particle], z)
                               : Vector3f(z, z, z);
        if (particles.hasAxisOfRotation)
            request.axisOfRotation =
                Vector3f(particles.axisOfRotation.x[particle], particles.axisOfRotation.y[particle],
                         particles.axisOfRotation.z[particle]);
    }
    return request;
}
} // namespace

void ParticleSystem::EnqueueSubEmission(SubEmissionKind kind, int indexInKind, size_t particle, float a, float b)
{
    SubEmitterFrame& frame = m_SubEmitters;
    const int flat = indexInKind + (kind >= kSubEmissionCollision ? frame.birthCount : 0) +
                     (kind == kSubEmissionDeath ? frame.collisionCount : 0);
    if (flat < 0 || size_t(flat) >= frame.entries.size())
        return;
    if (kind == kSubEmissionBirth)
    {
        EmissionState state;
        EnqueueBirthEmission(flat, particle, a, b, state);
        return;
    }
    const SubEmitterEntry& entry = frame.entries[flat];
    if (entry.emission->m_BurstCount <= 0)
        return;
    SubEmitterEmission request = RequestFrom(m_Settings, m_State, GetParticles(), entry, particle);
    request.subEmitterIndex = flat;
    request.stepLength = b;
    request.endTime = a;
    // The parent's generator seeds this particle's own draw.
    request.emissionState.random.SetSeed(m_State.emissionState.random.GetFirstWord());
    request.count = BurstCount(entry.emission->burstMinCounts[0], entry.emission->burstMaxCounts[0],
                               request.emissionState.random.Get());
    if (request.count > 0)
        frame.pending.push_back(request);
}

void ParticleSystem::EnqueueBirthEmission(int birthIndex, size_t particle, float t, float step, EmissionState& state)
{
    SubEmitterFrame& frame = m_SubEmitters;
    if (birthIndex < 0 || birthIndex >= frame.birthCount || size_t(birthIndex) >= frame.entries.size())
        return;
    const SubEmitterEntry& entry = frame.entries[birthIndex];
    SubEmitterEmission request = RequestFrom(m_Settings, m_State, GetParticles(), entry, particle);
    request.subEmitterIndex = birthIndex;
    request.stepLength = step;
    request.endTime = t;
    const float from = std::max(t - step, 0.0f);
    uint64_t rateCount = 0;
    const uint64_t total = entry.emission->CountOverTime(state, rateCount, from, t, entry.cycleLength);
    request.emissionState = state;
    if (rateCount > 0)
    {
        request.count = int64_t(rateCount);
        request.auxiliary = int64_t(rateCount);
        frame.pending.push_back(request);
    }
    if (total > rateCount)
    {
        request.count = int64_t(total - rateCount);
        request.auxiliary = 0;
        frame.pending.push_back(request);
    }
}

void ParticleSystem::ProcessPendingEmissions()
{
    SubEmitterFrame& frame = m_SubEmitters;
    // The children's mesh shapes sample through data held for these emissions only; no job runs now.
    for (SubEmitterEntry& entry : frame.entries)
        if (ParticleSystem* child = entry.system.Dereference(); child != nullptr && child->shape.GetEnabled())
            child->PrepareShapeMesh();
    for (const SubEmitterEmission& request : frame.pending)
    {
        const size_t index = size_t(request.subEmitterIndex);
        if (index >= frame.entries.size())
            continue;
        if (ParticleSystem* child = frame.entries[index].system.Dereference())
            child->EmitFromRequest(request);
    }
    frame.pending.clear();
    for (SubEmitterEntry& entry : frame.entries)
        if (ParticleSystem* child = entry.system.Dereference())
            child->shape.ReleaseFrameData();
}

void ParticleSystem::EmitFromRequest(const SubEmitterEmission& request)
{
    if (request.count <= 0)
        return;
    m_State.emitterRotation = RotationAlong(request.velocity);
    Matrix4x4f spawnTransform(m_State.emitterRotation);
    spawnTransform.Get(0, 3) = request.position.x;
    spawnTransform.Get(1, 3) = request.position.y;
    spawnTransform.Get(2, 3) = request.position.z;
    Vector3f emitterVelocity = request.velocity;
    if (m_Settings.moveWithTransform != kParticleSimulationWorld)
    {
        // Into the child's own space, position and all.
        Matrix4x4f worldToSimulation;
        Matrix4x4f::InvertAffine(m_State.localToWorld, worldToSimulation);
        Matrix4x4f::MultiplyAffine(worldToSimulation, spawnTransform, spawnTransform);
        emitterVelocity = Matrix3x3f(worldToSimulation) * emitterVelocity;
    }
    const float endTime = m_Settings.looping ? std::fmod(request.endTime, m_Settings.lengthInSec) : request.endTime;

    InitialModule& initial = m_Shared->initial;
    initial.emitColor = request.color;
    initial.emitSizeScale = request.size;
    initial.emitRotation = request.rotation;
    initial.emitAxisOfRotation = request.axisOfRotation;
    uint64_t count = uint64_t(request.count);
    size_t realStart = 0;
    const size_t spawnStart = PrepareSpawn(count, realStart);
    SpawnParticles(request.emissionState, true, emitterVelocity, spawnTransform, request.stepLength, endTime, 0,
                   spawnStart, uint64_t(std::max<int64_t>(request.auxiliary, 0)), count,
                   SqrMagnitude(request.axisOfRotation) < 0.00001f);
    initial.emitColor = ColorRGBA32(255, 255, 255, 255);
    initial.emitSizeScale = Vector3f(1, 1, 1);
    initial.emitRotation = Vector3f(0, 0, 0);
    initial.emitAxisOfRotation = Vector3f(0, 0, 0);

    if (realStart == 0)
    {
        // A child that held nothing plays for the requests only: it never emits on its own.
        GameObject* gameObject = GetGameObjectPtr();
        if (!IsPlaying() && gameObject != nullptr && gameObject->IsActiveInHierarchy())
        {
            m_State.playState = kParticleSystemPlaying;
            m_State.stopEmitting = true;
            AddToActiveList();
        }
        m_State.stopEmitting = true;
        m_State.stopTime = Now();
    }
    // The parent's steps since the request, so the new particles are where they would have been.
    const float step = CurrentParticleStepSettings().fixedTimestep;
    float age = request.age;
    while (step > 0.0001f && age >= step)
    {
        age -= step;
        const size_t before = GetParticles().GetParticleCount();
        UpdateParticles(spawnStart, step);
        const size_t killed = before - GetParticles().GetParticleCount();
        count -= std::min<uint64_t>(count, killed);
    }
    CloseSpawnGap(GetParticles(), spawnStart, realStart, size_t(count));
    if (lights.GetEnabled())
        lights.MarkNewParticles(GetParticles(), realStart, size_t(count));
}
