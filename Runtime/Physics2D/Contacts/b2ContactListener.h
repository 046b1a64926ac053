#pragma once
#include "Runtime/Physics2D/Collision/b2ContactManifold.h"

class b2Contact;

// Hears contacts change during the step; every call does nothing unless overridden.
class b2ContactListener
{
public:
    virtual ~b2ContactListener() = default;

    virtual void ContactBegan(b2Contact*) {}
    virtual void ContactEnded(b2Contact*) {}
    // A touching, non-sensor contact about to be solved, with the manifold it had before this update.
    virtual void BeforeSolve(b2Contact*, const b2ContactManifold&) {}
};
