#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Shaders/Wind/WindZone.h"
#include "Runtime/Transform/Transform.h"

float PulsedWindStrength(float mainStrength, float pulseMagnitude, float pulseFrequency, float time)
{
    const float angle = time * 3.1415927f * pulseFrequency;
    return mainStrength *
           (pulseMagnitude * (std::cos(angle) + std::cos(0.375f * angle) + std::cos(0.05f * angle)) * 0.333f + 1.0f);
}

void PrepareWindZones(ParticleSystemState& state, float time)
{
    ReleaseWindZones(state);
    const WindZoneListNode& head = WindZoneListHead();
    int32_t count = 0;
    for (const WindZoneListNode* node = head.next; node != &head; node = node->next)
        ++count;
    state.windZoneTime = time;
    if (count == 0)
        return;
    void* memory = AllocateWithLabel(sizeof(WindZoneSnapshot) * size_t(count), alignof(WindZoneSnapshot),
                                     kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    state.windZones = static_cast<WindZoneSnapshot*>(memory);
    state.windZoneCount = count;
}

void CaptureWindZones(ParticleSystemState& state)
{
    const WindZoneListNode& head = WindZoneListHead();
    int32_t index = 0;
    for (const WindZoneListNode* node = head.next; node != &head && index < state.windZoneCount; node = node->next)
    {
        const WindZone& zone = *node->owner;
        const Matrix4x4f localToWorld = zone.GetTransform().GetLocalToWorldMatrix();
        WindZoneSnapshot& snapshot = *new (&state.windZones[index++]) WindZoneSnapshot();
        snapshot.position = localToWorld.GetPosition();
        snapshot.direction = Vector3f(localToWorld.Get(0, 2), localToWorld.Get(1, 2), localToWorld.Get(2, 2));
        snapshot.mode = zone.mode;
        snapshot.radius = zone.radius;
        snapshot.strength =
            PulsedWindStrength(zone.mainStrength, zone.pulseMagnitude, zone.pulseFrequency, state.windZoneTime);
    }
    state.windZoneCount = index;
}

void ReleaseWindZones(ParticleSystemState& state)
{
    if (state.windZones != nullptr)
        FreeWithLabel(state.windZones, kMemTempJobAlloc);
    state.windZones = nullptr;
    state.windZoneCount = 0;
}

namespace
{
float SquaredDistanceToBox(const Vector3f& p, const Vector3f& boxMin, const Vector3f& boxMax)
{
    float sum = 0;
    for (int k = 0; k < 3; ++k)
    {
        const float d = std::max({boxMin[k] - p[k], 0.0f, p[k] - boxMax[k]});
        sum += d * d;
    }
    return sum;
}
} // namespace

void ExternalForcesModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& particles, size_t first, size_t end, const float steps[4]) const
{
    if (state.windZoneCount == 0)
        return;
    // Zones are in world space; a local system takes them through its full world-to-local matrix.
    Matrix4x4f toSimulation = Matrix4x4f::identity;
    if (settings.moveWithTransform != kParticleSimulationWorld)
        Matrix4x4f::InvertAffine(state.localToWorld, toSimulation);
    const Matrix3x3f rotation(toSimulation);
    for (int32_t z = 0; z < state.windZoneCount; ++z)
    {
        const WindZoneSnapshot& zone = state.windZones[z];
        const Vector3f p = rotation * zone.position + toSimulation.GetPosition();
        const Vector3f d = rotation * zone.direction;
        const float strength = zone.strength * multiplier;
        if (zone.mode == 0)
        {
            for (size_t i = first; i < end; ++i)
            {
                const float k = steps[(i - first) & 3] * strength;
                particles.velocity.x[i] += d.x * k;
                particles.velocity.y[i] += d.y * k;
                particles.velocity.z[i] += d.z * k;
            }
            continue;
        }
        if (zone.mode != 1)
            continue;
        // One box test rejects a sphere that cannot reach any particle; a radius of 0 never acts.
        if (!(SquaredDistanceToBox(p, state.boundsMin, state.boundsMax) < zone.radius * zone.radius))
            continue;
        for (size_t i = first; i < end; ++i)
        {
            const Vector3f r = p - Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
            const float q = Dot(r, r);
            const float length = std::sqrt(q);
            const Vector3f n = q > 0.00001f ? r / length : Vector3f(0, 0, 0);
            const float f = std::clamp(length / zone.radius, 0.0f, 1.0f);
            const float k = steps[(i - first) & 3] * strength * (1.0f - f * f);
            particles.velocity.x[i] += n.x * k;
            particles.velocity.y[i] += n.y * k;
            particles.velocity.z[i] += n.z * k;
        }
    }
}
