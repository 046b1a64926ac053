#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBitSet.h"
#include "Runtime/ParticleSystem/Buffer/ParticleCollisionEvent.h"
#include "Runtime/ParticleSystem/Buffer/ParticleStream.h"
#include "Runtime/ParticleSystem/Buffer/TrailRecords.h"

// The particle's relation to the trigger shapes that each of the trigger event lists collects.
enum ParticleTriggerEventType
{
    kParticleTriggerInside = 0,
    kParticleTriggerOutside = 1,
    kParticleTriggerEnter = 2,
    kParticleTriggerExit = 3,
    kParticleTriggerEventTypeCount = 4
};

// An age past this is dead: ageing stops here and the next removal pass takes the particle.
inline constexpr float kDeadAgePercent = 100.00001f;

// One particle copied out of the buffer, for the consumers that read particles one at a time.
struct ParticleRecord
{
    Vector3f position;
    Vector3f velocity;
    Vector3f animatedVelocity;
    Vector3f initialEmitterVelocity;
    Vector3f axisOfRotation;
    Vector3f rotation;
    Vector3f angularVelocity;
    Vector3f size;
    ColorRGBA32 color;
    uint32_t randomSeed = 0;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float subEmitterValues[2] = {0, 0};
};

// The three axes of a vector attribute, each a stream of its own.
struct ParticleVectorStreams
{
    ParticleStream<float> x, y, z;
};

// The live particles of one system as a structure of arrays: particle i is element i of every stream.
// Optional streams exist while some module needs them, and their flags say so. Every stream can be read
// and written up to the count rounded up to 4, since per-particle work runs four particles at a time.
//
// Written by the owning system's simulation job, or by the main thread while no job runs. Geometry
// jobs keep the buffer alive through the reference count, the only field touched by several threads.
class ParticleBuffer
{
public:
    static constexpr int kMaxSubEmitterStreams = 2;
    static constexpr int kCustomStreamCount = 2;

    ParticleBuffer() = default;
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    size_t GetParticleCount() const { return position.x.size(); }
    size_t GetCapacity() const { return position.x.capacity(); }

    // Grows every present stream's capacity to n; callers pass multiples of 32. False when the memory is
    // refused, with the buffer's capacity as it was.
    bool Reserve(size_t capacity);
    // Sets every present stream's count; new elements are unset except in the custom streams.
    void Resize(size_t count);
    void MoveParticle(size_t destination, size_t source);
    // Copies count particles from first into out; absent streams give their neutral values.
    void GetParticles(ParticleRecord* out, size_t count, size_t first) const;
    void Clear();

    void EnsureAxisOfRotation();
    void EnsureAngularVelocity();
    void Ensure3DRotation();
    void Ensure3DSize();
    void EnsureInitialEmitterVelocity();
    void EnsureLightFlags();
    void SetTriggerFlags(bool on);
    // Follows the collision module's message setting; turning it off drops the events gathered so far.
    void SetRecordsCollisionEvents(bool on);
    void EnsureTrailRecords();
    void ResetTrailRecords();
    // Frees the rings; the next EnsureTrailRecords lays them out anew.
    void ReleaseTrails();
    // A smaller n keeps the extra streams allocated, no longer maintained.
    void EnsureSubEmitterStreams(int count);
    // Allocates custom stream i, zero-filled, at the buffer's capacity.
    void EnsureCustomStream(int index);

    void AddReference() { sharedReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // True for the holder that dropped the last reference: it destroys the buffer.
    bool DropReference() { return sharedReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1; }

    ParticleVectorStreams position;
    ParticleVectorStreams velocity;
    ParticleVectorStreams animatedVelocity;
    ParticleVectorStreams initialEmitterVelocity;
    ParticleVectorStreams axisOfRotation;
    ParticleVectorStreams rotation;
    ParticleVectorStreams angularVelocity;
    ParticleVectorStreams size;
    ParticleStream<ColorRGBA32> color;
    ParticleStream<uint32_t> randomSeed;
    ParticleStream<float> agePercent;
    ParticleStream<float> invStartLifetime;
    ParticleStream<float> subEmitterStreams[kMaxSubEmitterStreams];
    ParticleBitSet lightFlags;
    // Not per particle: the contacts of the current update.
    dynamic_array<ParticleCollisionEvent> collisionEvents{kMemParticles};
    // Indices of the particles the trigger module reports this update, by ParticleTriggerEventType.
    dynamic_array<uint32_t> triggerEventLists[kParticleTriggerEventTypeCount]{
        dynamic_array<uint32_t>(kMemParticles), dynamic_array<uint32_t>(kMemParticles),
        dynamic_array<uint32_t>(kMemParticles), dynamic_array<uint32_t>(kMemParticles)};
    ParticleBitSet triggerFlags;
    TrailRecords trailRecords;
    ParticleStream<Vector4f> customStreams[kCustomStreamCount];

    bool hasAxisOfRotation = false;
    bool hasAngularVelocity = false;
    bool has3DRotation = false;
    bool has3DSize = false;
    bool hasInitialEmitterVelocity = false;
    bool hasLightFlags = false;
    bool hasTrailRecords = false;
    bool recordsCollisionEvents = false;
    bool hasTriggerFlags = false;
    int32_t subEmitterStreamCount = 0;
    std::atomic<int32_t> sharedReferenceCount{1};

private:
    // Visits every present per-particle stream except the bit sets and the custom streams.
    template <class Visitor> void ForEachPresentStream(Visitor&& visit);
    void GrowBitSets(size_t bitCount);
    void GrowTrailRecords(size_t particleCapacity);
};
