#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/ParticleSystem/Modules/TrailModule.h"

namespace
{
template <class Visitor> void VisitAxes(ParticleVectorStreams& streams, Visitor& visit)
{
    visit(streams.x);
    visit(streams.y);
    visit(streams.z);
}

void FillAxes(ParticleVectorStreams& streams, size_t count, size_t capacity, float value)
{
    streams.x.Fill(count, capacity, value);
    streams.y.Fill(count, capacity, value);
    streams.z.Fill(count, capacity, value);
}
} // namespace

template <class Visitor> void ParticleBuffer::ForEachPresentStream(Visitor&& visit)
{
    VisitAxes(position, visit);
    VisitAxes(velocity, visit);
    VisitAxes(animatedVelocity, visit);
    if (hasInitialEmitterVelocity)
        VisitAxes(initialEmitterVelocity, visit);
    if (hasAxisOfRotation)
        VisitAxes(axisOfRotation, visit);
    visit(rotation.z);
    if (has3DRotation)
    {
        visit(rotation.x);
        visit(rotation.y);
    }
    if (hasAngularVelocity)
    {
        visit(angularVelocity.z);
        if (has3DRotation)
        {
            visit(angularVelocity.x);
            visit(angularVelocity.y);
        }
    }
    visit(size.x);
    if (has3DSize)
    {
        visit(size.y);
        visit(size.z);
    }
    visit(color);
    visit(randomSeed);
    visit(agePercent);
    visit(invStartLifetime);
    for (int i = 0; i < subEmitterStreamCount; ++i)
        visit(subEmitterStreams[i]);
}

void ParticleBuffer::GrowBitSets(size_t bitCount)
{
    if (hasLightFlags && lightFlags.bitCount() < bitCount)
        lightFlags.Resize(bitCount);
    if (hasTriggerFlags && triggerFlags.bitCount() < bitCount)
        triggerFlags.Resize(bitCount);
}

void ParticleBuffer::GrowTrailRecords(size_t particleCapacity)
{
    if (hasTrailRecords && trailRecords.particleCapacity < particleCapacity)
        TrailModule::GrowRecords(trailRecords, particleCapacity, -1);
}

bool ParticleBuffer::Reserve(size_t capacity)
{
    if (GetCapacity() >= capacity)
        return true;
    // The first position stream's capacity is the buffer's, so it grows last: a refusal on the way leaves
    // the buffer's capacity as it was, and no stream holds less than it.
    bool reserved = true;
    ForEachPresentStream(
        [this, capacity, &reserved](auto& stream)
        {
            if (static_cast<const void*>(&stream) != &position.x)
                reserved = reserved && stream.Reserve(capacity);
        });
    for (ParticleStream<Vector4f>& stream : customStreams)
        if (stream.capacity() != 0)
            reserved = reserved && stream.Reserve(capacity);
    if (!reserved || !position.x.Reserve(capacity))
        return false;
    GrowBitSets(capacity);
    GrowTrailRecords(capacity);
    return true;
}

void ParticleBuffer::Resize(size_t count)
{
    if (count == GetParticleCount())
        return;
    ForEachPresentStream([count](auto& stream) { stream.Resize(count); });
    GrowBitSets(count);
    GrowTrailRecords(count);
    for (ParticleStream<Vector4f>& stream : customStreams)
        if (stream.capacity() != 0)
            stream.ResizeFill(count, Vector4f{0, 0, 0, 0});
}

void ParticleBuffer::MoveParticle(size_t destination, size_t source)
{
    // Killing the last particle moves it onto itself.
    if (destination == source)
        return;
    ForEachPresentStream([destination, source](auto& stream) { stream[destination] = stream[source]; });
    if (hasLightFlags)
        lightFlags.Set(destination, lightFlags.Get(source));
    if (hasTriggerFlags)
        triggerFlags.Set(destination, triggerFlags.Get(source));
    if (hasTrailRecords)
    {
        const size_t points = static_cast<size_t>(trailRecords.pointsPerParticle);
        std::memcpy(trailRecords.points + destination * points, trailRecords.points + source * points,
                    points * sizeof(Vector4f));
        trailRecords.newestIndex[destination] = trailRecords.newestIndex[source];
        trailRecords.oldestIndex[destination] = trailRecords.oldestIndex[source];
        trailRecords.pointCount[destination] = trailRecords.pointCount[source];
    }
    for (ParticleStream<Vector4f>& stream : customStreams)
        if (stream.capacity() != 0)
            stream[destination] = stream[source];
}

void ParticleBuffer::Clear()
{
    Resize(0);
    for (dynamic_array<uint32_t>& list : triggerEventLists)
        list.clear();
    triggerFlags.ClearAll();
}

void ParticleBuffer::EnsureAxisOfRotation()
{
    if (hasAxisOfRotation)
        return;
    hasAxisOfRotation = true;
    const size_t count = GetParticleCount();
    const size_t capacity = GetCapacity();
    axisOfRotation.x.Fill(count, capacity, 0.0f);
    axisOfRotation.y.Fill(count, capacity, 1.0f);
    axisOfRotation.z.Fill(count, capacity, 0.0f);
}

void ParticleBuffer::EnsureAngularVelocity()
{
    if (hasAngularVelocity)
        return;
    hasAngularVelocity = true;
    const size_t count = GetParticleCount();
    const size_t capacity = GetCapacity();
    angularVelocity.z.Fill(count, capacity, 0.0f);
    if (has3DRotation)
    {
        angularVelocity.x.Fill(count, capacity, 0.0f);
        angularVelocity.y.Fill(count, capacity, 0.0f);
    }
}

void ParticleBuffer::Ensure3DRotation()
{
    if (has3DRotation)
        return;
    has3DRotation = true;
    const size_t count = GetParticleCount();
    const size_t capacity = GetCapacity();
    rotation.x.Fill(count, capacity, 0.0f);
    rotation.y.Fill(count, capacity, 0.0f);
    // A single-axis spin does not carry over to three axes.
    if (hasAngularVelocity)
        FillAxes(angularVelocity, count, capacity, 0.0f);
}

void ParticleBuffer::Ensure3DSize()
{
    if (has3DSize)
        return;
    has3DSize = true;
    size.y.CopyFrom(size.x, GetCapacity());
    size.z.CopyFrom(size.x, GetCapacity());
}

void ParticleBuffer::EnsureInitialEmitterVelocity()
{
    if (hasInitialEmitterVelocity)
        return;
    hasInitialEmitterVelocity = true;
    FillAxes(initialEmitterVelocity, GetParticleCount(), GetCapacity(), 0.0f);
}

void ParticleBuffer::EnsureLightFlags()
{
    hasLightFlags = true;
    if (lightFlags.bitCount() != GetCapacity())
        lightFlags.Resize(GetCapacity());
}

void ParticleBuffer::EnsureTrailRecords()
{
    if (hasTrailRecords)
        return;
    hasTrailRecords = true;
    TrailModule::GrowRecords(trailRecords, GetCapacity(),
                             std::max(TrailRecords::kMinPointsPerParticle, trailRecords.pointsPerParticle));
}

void ParticleBuffer::ReleaseTrails()
{
    trailRecords.Free();
    trailRecords.pointsPerParticle = 0;
    hasTrailRecords = false;
}

void ParticleBuffer::ResetTrailRecords()
{
    TrailModule::ResetRecords(trailRecords);
}

void ParticleBuffer::SetTriggerFlags(bool on)
{
    hasTriggerFlags = on;
    // Off only stops holding them; on keeps the bits there are and clears the new ones.
    if (on && triggerFlags.bitCount() < GetParticleCount())
        triggerFlags.Resize(GetParticleCount());
}

void ParticleBuffer::SetRecordsCollisionEvents(bool on)
{
    if (on == recordsCollisionEvents)
        return;
    recordsCollisionEvents = on;
    if (!on)
        collisionEvents.clear();
}

void ParticleBuffer::EnsureSubEmitterStreams(int count)
{
    for (int i = subEmitterStreamCount; i < count; ++i)
        subEmitterStreams[i].Fill(GetParticleCount(), GetCapacity(), 0.0f);
    subEmitterStreamCount = count;
}

void ParticleBuffer::EnsureCustomStream(int index)
{
    customStreams[index].Fill(GetParticleCount(), GetCapacity(), Vector4f{0, 0, 0, 0});
}

void ParticleBuffer::GetParticles(ParticleRecord* out, size_t count, size_t first) const
{
    auto read = [](const ParticleVectorStreams& s, size_t i) { return Vector3f(s.x[i], s.y[i], s.z[i]); };
    for (size_t n = 0; n < count; ++n)
    {
        const size_t i = first + n;
        ParticleRecord& r = out[n];
        r.position = read(position, i);
        r.velocity = read(velocity, i);
        r.animatedVelocity = read(animatedVelocity, i);
        r.initialEmitterVelocity = hasInitialEmitterVelocity ? read(initialEmitterVelocity, i) : Vector3f(0, 0, 0);
        r.axisOfRotation = hasAxisOfRotation ? read(axisOfRotation, i) : Vector3f(0, 1, 0);
        r.rotation = has3DRotation ? read(rotation, i) : Vector3f(0, 0, rotation.z[i]);
        r.angularVelocity = !hasAngularVelocity ? Vector3f(0, 0, 0)
                            : has3DRotation     ? read(angularVelocity, i)
                                                : Vector3f(0, 0, angularVelocity.z[i]);
        r.size = has3DSize ? read(size, i) : Vector3f(size.x[i], size.x[i], size.x[i]);
        r.color = color[i];
        r.randomSeed = randomSeed[i];
        r.remainingLifetime = (1.0f - agePercent[i] * 0.01f) / invStartLifetime[i];
        r.startLifetime = 1.0f / invStartLifetime[i];
        for (int k = 0; k < kMaxSubEmitterStreams; ++k)
            r.subEmitterValues[k] = k < subEmitterStreamCount ? subEmitterStreams[k][i] : 0.0f;
    }
}
