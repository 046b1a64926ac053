#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

// Four particles in lanes, as the particle modules hand them to the physics queries: each row holds one
// value of the four. Lanes past the last particle carry an index equal to the particle count.
struct alignas(16) ParticleCollisionGroup
{
    int32_t indices[4];
    float previousX[4];
    float previousY[4];
    float previousZ[4];
    float currentX[4];
    float currentY[4];
    float currentZ[4];
    float radius[4];
};

// The same rows and the word each lane's inside test sets.
struct alignas(16) ParticleTriggerQueryGroup
{
    int32_t indices[4];
    float previousX[4];
    float previousY[4];
    float previousZ[4];
    float currentX[4];
    float currentY[4];
    float currentZ[4];
    float radius[4];
    uint32_t results[4];
};

// One particle's hit: where it started, where it went, the surface it met and where its centre rests
// against it, with the collider's and its body's instance ids (the collider's own without a body).
struct ParticleCollisionHit
{
    int32_t particleIndex;
    Vector3f startPosition;
    Vector3f direction;
    Vector3f normal;
    Vector3f resolvedPosition;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};

static_assert(sizeof(ParticleCollisionGroup) == 128 && sizeof(ParticleTriggerQueryGroup) == 144);
static_assert(std::is_standard_layout_v<ParticleCollisionHit> && sizeof(ParticleCollisionHit) == 60);
