#pragma once
#include "Platform/PhysX/Bounds3.h"
#include "Platform/PhysX/Geometry.h"

namespace physx
{
// A hit of a ray or a swept sphere on one geometry. The normal points out of the geometry. A sweep that
// starts in contact reports distance 0 against the direction, or, when asked, the overlap's depth as a
// negative distance with the direction that separates the two and the deepest point.
struct GeometryHit
{
    Vec3 position;
    Vec3 normal;
    float distance = 0.0f;
};

// Exact tests of one geometry at a pose; spheres and boxes only (the other kinds never hit).
class GeometryQuery
{
public:
    static Bounds3 GetWorldBounds(const Geometry& geometry, const Transform& pose, float inflation = 1.0f);

    // A ray starting inside reports distance 0, the origin and the reversed direction.
    static bool Raycast(const Vec3& origin, const Vec3& unitDirection, float maxDistance, const Geometry& geometry,
                        const Transform& pose, GeometryHit& hit);
    static bool Overlap(const Geometry& a, const Transform& poseA, const Geometry& b, const Transform& poseB);
    static bool SweepSphere(float radius, const Vec3& start, const Vec3& unitDirection, float maxDistance,
                            const Geometry& geometry, const Transform& pose, bool reportDepth, GeometryHit& hit);
};
} // namespace physx
