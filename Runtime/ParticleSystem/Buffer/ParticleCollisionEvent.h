#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"

// One contact a particle made during an update, in world space, kept for the scripts' collision message.
struct ParticleCollisionEvent
{
    ParticleCollisionEvent() = default;
    ParticleCollisionEvent(const Vector3f& inPoint, const Vector3f& inNormal, const Vector3f& inVelocity,
                           int32_t inColliderInstanceID, int32_t inBodyInstanceID)
        : point(inPoint), normal(inNormal), velocity(inVelocity), colliderInstanceID(inColliderInstanceID),
          bodyInstanceID(inBodyInstanceID)
    {
    }

    Vector3f point;
    Vector3f normal;
    // The particle's whole velocity before the collision changed it.
    Vector3f velocity;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};
static_assert(sizeof(ParticleCollisionEvent) == 44);
