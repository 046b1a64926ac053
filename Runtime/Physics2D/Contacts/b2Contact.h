#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2ContactManifold.h"

struct b2RigidBody;
struct b2ShapeInstance;
class b2Contact;
class b2ContactListener;
class b2SmallBlockAllocator;

// An entry in one body's list of contacts.
struct b2ContactLink
{
    b2RigidBody* other = nullptr;
    b2Contact* contact = nullptr;
    b2ContactLink* previous = nullptr;
    b2ContactLink* next = nullptr;
};

enum b2ContactFlags : int32_t
{
    b2ContactIsland = 0x1,
    b2ContactTouching = 0x2,
    b2ContactEnabled = 0x4,
    b2ContactNeedsFiltering = 0x8,
    b2ContactImpactTimeValid = 0x20,
};

// A pair of shape children whose fattened boxes overlap. Its class picks the narrow-phase routine
// for the two shape types; its manifold carries the impulses from step to step.
class b2Contact
{
public:
    b2Contact(b2ShapeInstance* instanceA, int childA, b2ShapeInstance* instanceB, int childB);
    virtual ~b2Contact() = default;
    b2Contact(const b2Contact&) = delete;
    b2Contact& operator=(const b2Contact&) = delete;

    virtual void ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA, const b2Transform2& xfB) = 0;

    int32_t flags;
    b2Contact* previous = nullptr;
    b2Contact* next = nullptr;
    b2ContactLink linkA;
    b2ContactLink linkB;
    b2ShapeInstance* instanceA;
    b2ShapeInstance* instanceB;
    int32_t childA;
    int32_t childB;
    b2ContactManifold manifold;
    // The shapes' radii as last evaluated; the solver and the listener read these, not the shapes.
    float radiusA;
    float radiusB;
    int32_t impactCount = 0;
    float impactTime = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    // Subtracted from the tangential relative velocity by the solver.
    float tangentSpeed = 0.0f;
};

// The contact class the two types call for, with the shapes in its order; null for pairs that never
// collide (edges and chains among themselves).
b2Contact* CreateContact(b2ShapeInstance* instanceA, int childA, b2ShapeInstance* instanceB, int childB,
                         b2SmallBlockAllocator* allocator);
// The contact's friction and restitution from its two shapes': the geometric mean and the larger.
void MixContactMaterial(b2Contact* contact);
// Wakes both bodies first when the contact was pushing them apart.
void ReleaseContact(b2Contact* contact, b2SmallBlockAllocator* allocator);
// Re-evaluates the manifold at the bodies' transforms, carrying impulses over by feature key, and
// tells the listener (which may be null) what changed.
void UpdateContact(b2Contact* contact, b2ContactListener* listener);
