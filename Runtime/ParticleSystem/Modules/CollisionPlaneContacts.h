#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ParticlePhysicsQueries.h"

class CollisionModule;
class ParticleBuffer;

// A collision plane: points x on it satisfy normal · x + distance = 0.
struct CollisionPlane
{
    Vector3f normal;
    float distance;
    int32_t transformInstanceID;
};

// The live planes of a module in planes mode, in world space and in the order of its references; a
// reference to a destroyed transform is skipped. Other modes have none. Main thread: reads transforms.
void BuildCollisionPlanes(const CollisionModule& module, dynamic_array<CollisionPlane>& planes);
// Rewrites world-space planes into a system's local space.
void TransformCollisionPlanes(dynamic_array<CollisionPlane>& planes, const Matrix4x4f& worldToLocal);

// A contact for every particle from first on that lies within its radius (size × radiusFactor) of a plane
// or behind it while moving along its normal: the first such plane in list order, with the centre where
// the sphere touched it.
void FindPlaneContacts(const CollisionPlane* planes, size_t planeCount, const ParticleBuffer& particles, size_t first,
                       float radiusFactor, dynamic_array<ParticleCollisionHit>& hits);

// The radius a particle collides with: its size (the largest of three sizes) times radiusFactor.
float ParticleCollisionRadius(const ParticleBuffer& particles, size_t i, float radiusFactor);

// The response to the hits, last to first: the particle is reflected about the contact with the module's
// bounce and dampen, loses lifetime and dies past its kill speeds, and the contact is recorded as an event
// when the buffer records them. reintersect checks each particle's own step against the contact plane first
// (for contacts that were not found this step). localToWorld is null for systems in world space. The
// particles that responded are appended to responded, when given, in the order of their response.
void RespondToCollisions(CollisionModule& module, ParticleBuffer& particles, const ParticleCollisionHit* hits,
                         size_t hitCount, bool reintersect, float deltaTime, const Matrix4x4f* localToWorld,
                         dynamic_array<int32_t>* responded = nullptr);
