#include "Runtime/ParticleSystem/Modules/TrailModule.h"

#include <algorithm>
#include <cstring>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Renderer/ParticleTrailGeometry.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

void TrailModule::ResetToDefaults()
{
    enabled = false;
    ratio = 1;
    ResetToConstant(lifetime, 1);
    minVertexDistance = 0.2f;
    textureMode = 0;
    worldSpace = false;
    dieWithParticles = true;
    sizeAffectsWidth = true;
    sizeAffectsLifetime = false;
    inheritParticleColor = true;
    colorOverLifetime = MinMaxGradient();
    ResetToConstant(widthOverTrail, 1);
    colorOverTrail = MinMaxGradient();
    m_Clock = 0;
    m_VertexCount = 0;
}

void TrailModule::CheckConsistency()
{
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    lifetime.scalar = std::clamp(lifetime.scalar, 0.0f, 1.0f);
    lifetime.BuildOptimized();
    minVertexDistance = std::max(minVertexDistance, 0.0f);
    widthOverTrail.scalar = std::max(widthOverTrail.scalar, 0.0f);
    widthOverTrail.BuildOptimized();
}

namespace
{
template <class T> void GrowBlock(T*& block, size_t count, MemLabel label)
{
    block = static_cast<T*>(ReallocateWithLabel(block, count * sizeof(T), 16, label, 0, __FILE__, __LINE__));
}
} // namespace

void TrailModule::GrowRecords(TrailRecords& records, size_t particleCapacity, int32_t pointsPerParticle)
{
    const int32_t oldPoints = records.pointsPerParticle;
    const int32_t points =
        std::max(pointsPerParticle < 0 ? oldPoints : pointsPerParticle, TrailRecords::kMinPointsPerParticle);
    const size_t oldCapacity = records.particleCapacity;
    const size_t capacity = std::max(particleCapacity, oldCapacity);
    if (capacity == oldCapacity && points == oldPoints)
        return;
    if (capacity > oldCapacity)
    {
        GrowBlock(records.newestIndex, capacity, records.label);
        GrowBlock(records.oldestIndex, capacity, records.label);
        GrowBlock(records.pointCount, capacity, records.label);
        records.particleCapacity = capacity;
    }
    const size_t pointCapacity = capacity * static_cast<size_t>(points);
    if (points == oldPoints || oldPoints == 0)
    {
        // Each particle's block starts where it did; only the new particles need empty rings.
        if (pointCapacity > records.pointCapacity)
        {
            GrowBlock(records.points, pointCapacity, records.label);
            records.pointCapacity = pointCapacity;
        }
        records.pointsPerParticle = points;
        const size_t firstNew = oldPoints == 0 ? 0 : oldCapacity;
        for (size_t i = firstNew; i < capacity; ++i)
        {
            records.newestIndex[i] = static_cast<uint64_t>(points - 1);
            records.oldestIndex[i] = 0;
            records.pointCount[i] = 0;
        }
        return;
    }
    auto* moved = static_cast<Vector4f*>(AllocateWithLabel(pointCapacity * sizeof(Vector4f), 16, records.label,
                                                           kAllocateOptionNone, __FILE__, __LINE__));
    const size_t oldLength = static_cast<size_t>(oldPoints), length = static_cast<size_t>(points);
    for (size_t i = 0; i < capacity; ++i)
    {
        const size_t count = i < oldCapacity ? std::min<size_t>(records.pointCount[i], length) : 0;
        // A shorter ring keeps the newest points.
        const size_t skipped = i < oldCapacity ? size_t(records.pointCount[i]) - count : 0;
        for (size_t k = 0; k < count; ++k)
            moved[i * length + k] = records.points[i * oldLength + (records.oldestIndex[i] + skipped + k) % oldLength];
        records.pointCount[i] = count;
        records.oldestIndex[i] = 0;
        records.newestIndex[i] = (count + length - 1) % length;
    }
    FreeWithLabel(records.points, records.label);
    records.points = moved;
    records.pointCapacity = pointCapacity;
    records.pointsPerParticle = points;
}

void TrailModule::ResetRecords(TrailRecords& records)
{
    for (size_t i = 0; i < records.particleCapacity; ++i)
    {
        records.newestIndex[i] = static_cast<uint64_t>(records.pointsPerParticle - 1);
        records.oldestIndex[i] = 0;
        records.pointCount[i] = 0;
    }
}

void TrailModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& particles, size_t first, const float steps[4])
{
    m_Clock += steps[0];
    if (!particles.hasTrailRecords)
        return;
    TrailRecords& rings = particles.trailRecords;
    const bool toWorld = worldSpace && settings.moveWithTransform != kParticleSimulationWorld;
    const float minimumSquared = minVertexDistance * minVertexDistance;
    const size_t count = particles.GetParticleCount();
    for (size_t i = first; i < count; ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        float share =
            lifetime.Evaluate(particles.agePercent[i] * 0.01f, ParticleRandom01(seed, kTrailLifetimeRandomSalt));
        if (sizeAffectsLifetime)
            share *= particles.has3DSize ? std::max({particles.size.x[i], particles.size.y[i], particles.size.z[i]})
                                         : particles.size.x[i];
        const float seconds = share / particles.invStartLifetime[i];
        while (rings.pointCount[i] > 0)
        {
            const size_t length = size_t(rings.pointsPerParticle);
            const Vector4f& oldest = rings.points[i * length + rings.oldestIndex[i]];
            if (!(m_Clock > oldest.w + seconds))
                break;
            rings.oldestIndex[i] = (rings.oldestIndex[i] + 1) % length;
            --rings.pointCount[i];
        }
        if (ratio == 0 || ratio < ParticleRandom01(seed, kTrailRatioRandomSalt) || particles.agePercent[i] >= 100)
            continue;
        Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
        if (toWorld)
            p = Matrix3x3f(state.localToWorld) * p + state.localToWorld.GetPosition();
        if (rings.pointCount[i] > 0)
        {
            const Vector4f& newest = rings.points[i * size_t(rings.pointsPerParticle) + rings.newestIndex[i]];
            if (!(SqrMagnitude(p - Vector3f(newest.x, newest.y, newest.z)) > minimumSquared))
                continue;
        }
        if (rings.pointCount[i] == uint64_t(rings.pointsPerParticle))
        {
            if (rings.pointsPerParticle < TrailRecords::kMaxPointsPerParticle)
                GrowRecords(rings, rings.particleCapacity, rings.pointsPerParticle * 2);
            else
            {
                rings.oldestIndex[i] = (rings.oldestIndex[i] + 1) % uint64_t(rings.pointsPerParticle);
                --rings.pointCount[i];
            }
        }
        const uint64_t length = uint64_t(rings.pointsPerParticle);
        rings.newestIndex[i] = (rings.newestIndex[i] + 1) % length;
        rings.points[i * length + rings.newestIndex[i]] = Vector4f(p.x, p.y, p.z, m_Clock);
        ++rings.pointCount[i];
    }
}

void TrailModule::CountVertices(const ParticleBuffer& particles)
{
    m_VertexCount = CountParticleTrailVertices(particles);
}
