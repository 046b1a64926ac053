#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

// Four particles of a collision query, lane by lane: lane i of group g is particle 4 g + i, and lanes of
// the last group past the particle count carry nothing.
struct alignas(16) ParticleCollisionQueryGroup
{
    int32_t index[4];
    float startX[4], startY[4], startZ[4];
    float endX[4], endY[4], endZ[4];
    float radius[4];
};

// Four particles of a trigger test; the test writes each lane's result word: 1 inside, 0 outside.
struct alignas(16) ParticleTriggerQueryGroup
{
    int32_t index[4];
    float previousX[4], previousY[4], previousZ[4];
    float currentX[4], currentY[4], currentZ[4];
    float radius[4];
    int32_t result[4];
};

// Where a particle's swept sphere first met a collider, and where its centre rests against the surface.
struct ParticleCollisionHit
{
    int32_t particleIndex;
    Vector3f start;
    Vector3f direction;
    Vector3f normal;
    Vector3f position;
    int32_t colliderInstanceID;
    // The attached body's, or the collider's own without one.
    int32_t bodyInstanceID;
};

static_assert(sizeof(ParticleCollisionQueryGroup) == 128 && sizeof(ParticleTriggerQueryGroup) == 144);
static_assert(std::is_standard_layout_v<ParticleCollisionHit> && sizeof(ParticleCollisionHit) == 60);
