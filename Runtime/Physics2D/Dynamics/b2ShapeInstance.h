#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Shapes/b2Shape.h"

struct b2RigidBody;
struct b2ShapeInstance;
class b2BroadPhase;
class b2SmallBlockAllocator;

struct b2CollisionFilter
{
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    // Instances sharing a non-zero group always collide when it is positive and never when negative.
    int16_t groupIndex = 0;
};

struct b2ShapeInstanceDef
{
    // Cloned on attach; the caller keeps its own.
    const b2Shape* shape = nullptr;
    void* userData = nullptr;
    float friction = 0.0f;
    float restitution = 0.0f;
    float density = 0.0f;
    bool sensor = false;
    b2CollisionFilter filter;
};

// One child of an instance's shape as the broad phase holds it.
struct b2ShapeProxy
{
    // The fitted box last given to the broad phase.
    b2Aabb box;
    b2ShapeInstance* instance = nullptr;
    int32_t childIndex = 0;
    // -1 while the child is not in the broad phase.
    int32_t proxyId = -1;
};

// Binds a shape to its body with the material the contacts mix and the filter the contact manager
// applies; one broad-phase proxy per child while the body is active.
struct b2ShapeInstance
{
    // Creates a proxy for every child at the transform.
    void CreateProxies(b2BroadPhase* broadPhase, const b2Transform2& transform);
    void RemoveProxies(b2BroadPhase* broadPhase);
    // Each proxy's box covers the child at both transforms.
    void MoveProxies(b2BroadPhase* broadPhase, const b2Transform2& from, const b2Transform2& to);
    // After the caller changed the filter: the instance's contacts are filtered again and its
    // proxies look for pairs again.
    void RefreshShapeFilter();

    // As last computed by the body's mass computation.
    b2MassProperties cachedMass;
    float density = 0.0f;
    b2ShapeInstance* next = nullptr;
    b2RigidBody* body = nullptr;
    // The instance's own clone.
    b2Shape* shape = nullptr;
    float friction = 0.0f;
    float restitution = 0.0f;
    b2ShapeProxy* proxies = nullptr;
    // The child count while the body is active, else 0.
    int32_t proxyCount = 0;
    b2CollisionFilter filter;
    // Sensors detect overlap but never push.
    bool sensor = false;
    // The owning collider component.
    void* userData = nullptr;
};

// Frees the instance's proxy array and its cloned shape.
void ReleaseShapeInstance(b2ShapeInstance* instance, b2SmallBlockAllocator* allocator);
// Destroys a shape made by Duplicate and returns its block.
void ReleaseShape(b2Shape* shape, b2SmallBlockAllocator* allocator);
