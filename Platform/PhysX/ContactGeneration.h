#pragma once
#include <cstdint>

#include "Platform/PhysX/Geometry.h"

namespace physx
{
// A contact between shape A and shape B: the point on B's surface, the normal from B towards A, and the
// signed distance between the surfaces along it.
struct ContactPoint
{
    Vec3 position;
    Vec3 normal;
    float separation = 0.0f;
};

constexpr uint32_t kMaxManifoldPoints = 4;

// The contacts of two geometries closer than contactDistance: sphere–sphere and sphere–box give one,
// box–box up to four (a clipped face) or one (two edges). Other kinds give none.
uint32_t GenerateContacts(const Geometry& a, const Transform& poseA, const Geometry& b, const Transform& poseB,
                          float contactDistance, ContactPoint (&points)[kMaxManifoldPoints]);
} // namespace physx
