#pragma once
#include "Platform/PhysX/Math.h"

namespace physx
{
// A box as a centre, three unit axes and half extents along them.
struct OrientedBox
{
    Vec3 center;
    Vec3 axes[3];
    Vec3 halfExtents;

    OrientedBox(const Vec3& halfExtents_, const Transform& pose);
};

// The axis of least overlap between two boxes, from the 15 candidate axes. Face axes are preferred over
// edge axes, and A's faces over B's, unless the other is clearly better, so that a resting contact keeps
// its reference face from step to step.
struct BoxSeparation
{
    enum Kind
    {
        kFaceA,
        kFaceB,
        kEdges,
    };
    Kind kind = kFaceA;
    // Index of A's face axis, B's face axis, or 3 × A's edge axis + B's edge axis.
    int axis = 0;
    // Points from B towards A.
    Vec3 normal;
    // Positive when separated along the axis.
    float separation = 0.0f;
};

BoxSeparation FindBoxSeparation(const OrientedBox& a, const OrientedBox& b);
} // namespace physx
