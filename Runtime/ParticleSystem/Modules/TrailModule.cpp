#include "Runtime/ParticleSystem/Modules/TrailModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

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
    const int32_t points = std::max(pointsPerParticle < 0 ? records.pointsPerParticle : pointsPerParticle,
                                    TrailRecords::kMinPointsPerParticle);
    const bool ringLengthChanged = points != records.pointsPerParticle;
    const size_t capacity = std::max(particleCapacity, records.particleCapacity);
    const size_t pointCapacity = capacity * static_cast<size_t>(points);
    if (pointCapacity > records.pointCapacity)
    {
        GrowBlock(records.points, pointCapacity, records.label);
        records.pointCapacity = pointCapacity;
    }
    if (capacity > records.particleCapacity)
    {
        GrowBlock(records.newestIndex, capacity, records.label);
        GrowBlock(records.oldestIndex, capacity, records.label);
        GrowBlock(records.pointCount, capacity, records.label);
        records.particleCapacity = capacity;
    }
    records.pointsPerParticle = points;
    if (ringLengthChanged)
        ResetRecords(records);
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
