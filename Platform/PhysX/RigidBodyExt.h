#pragma once
#include "Platform/PhysX/RigidDynamic.h"

namespace physx
{
// Mass properties of a body from its shapes.
class RigidBodyExt
{
public:
    // Spreads the mass over the body's simulation shapes by volume (spheres, boxes and capsules; other
    // kinds have no volume here) and sets the centre of mass, the principal axes and the inertia about
    // them. With a centre given, the centre of mass is put there and the inertia taken about it. False,
    // with only the mass set, when no shape has a volume or the mass is not positive.
    static bool SetMassAndUpdateInertia(RigidDynamic& body, float mass, const Vec3* center = nullptr);
};
} // namespace physx
