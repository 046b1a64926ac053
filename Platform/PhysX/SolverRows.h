#pragma once
#include <cstdint>

#include "Platform/PhysX/Math.h"

namespace physx
{
class Scene;

// One contact point of a pair as the solver works on it: the bodies' scene slots, the arms from their
// centres of mass and the impulses found so far.
struct SolverContact
{
    uint32_t a, b;
    Vec3 rA, rB, normal;
    float normalMass;
    // The least normal velocity the contact allows, and the push out of an overlap.
    float target, push;
    float normalImpulse, pushImpulse;
    Scene* owner;
    void* point;
};

// The friction of one pair, at the centre of its points.
struct SolverPatch
{
    uint32_t a, b;
    uint32_t firstContact, contactCount;
    Vec3 rA, rB, normal, tangent[2];
    float tangentMass[2], twistMass, radius;
    float staticFriction, dynamicFriction;
    float impulse[2], twist;
    bool sticking;
    void* pair;
};
} // namespace physx
