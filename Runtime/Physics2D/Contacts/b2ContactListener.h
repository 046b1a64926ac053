#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2ContactManifold.h"

class b2Contact;
struct b2ShapeInstance;

// What the solver pushed with at each manifold point of a contact.
struct b2ContactImpulses
{
    float normalImpulses[2] = {};
    float tangentImpulses[2] = {};
    int32_t count = 0;
};

// Hears contacts change during the step; every call does nothing unless overridden.
class b2ContactListener
{
public:
    virtual ~b2ContactListener() = default;

    virtual void ContactBegan(b2Contact*) {}
    virtual void ContactEnded(b2Contact*) {}
    // A touching, non-sensor contact about to be solved, with the manifold it had before this update.
    virtual void BeforeSolve(b2Contact*, const b2ContactManifold&) {}
    virtual void AfterSolve(b2Contact*, const b2ContactImpulses&) {}
};

// Decides whether two shape instances may touch. The default follows their collision filters.
class b2ContactFilter
{
public:
    virtual ~b2ContactFilter() = default;

    virtual bool ShouldPairCollide(b2ShapeInstance* instanceA, b2ShapeInstance* instanceB);
};
