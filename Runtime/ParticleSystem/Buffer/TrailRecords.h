#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Vector4.h"

// The trail history of every particle: particle i owns a ring of pointsPerParticle points starting at
// point i × pointsPerParticle. Each point is x, y, z and one value of the trail module's own.
// Laid out and grown by TrailModule::GrowRecords.
struct TrailRecords
{
    static constexpr int32_t kMinPointsPerParticle = 4;
    // Rings double when one fills, up to this; a full ring at the bound drops its oldest point instead, so
    // a long trail costs at most 8 KB a particle.
    static constexpr int32_t kMaxPointsPerParticle = 512;

    TrailRecords() = default;
    TrailRecords(const TrailRecords&) = delete;
    TrailRecords& operator=(const TrailRecords&) = delete;
    ~TrailRecords() { Free(); }

    void Free()
    {
        for (void* block : {static_cast<void*>(points), static_cast<void*>(newestIndex),
                            static_cast<void*>(oldestIndex), static_cast<void*>(pointCount)})
            if (block != nullptr)
                FreeWithLabel(block, label);
        points = nullptr;
        newestIndex = oldestIndex = pointCount = nullptr;
        pointCapacity = 0;
        particleCapacity = 0;
    }

    Vector4f* points = nullptr;
    MemLabel label = kMemParticles;
    size_t pointCapacity = 0;
    uint64_t* newestIndex = nullptr;
    uint64_t* oldestIndex = nullptr;
    uint64_t* pointCount = nullptr;
    size_t particleCapacity = 0;
    int32_t pointsPerParticle = 0;
};
