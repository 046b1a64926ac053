#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Math/Vector3.h"

// One contact point of a collision, as collider A sees it.
struct CollisionContactPoint
{
    Tessaly::Component* thisCollider = nullptr;
    Tessaly::Component* otherCollider = nullptr;
    Vector3f point;
    Vector3f normal;
    float separation = 0.0f;
};

// The argument of the collision messages ("Collision"): one contact pair the physics step reported.
// flipped is false while the message goes to side A and true for side B, whose reader swaps the roles.
// The components are the pair's rigid bodies (null for a static side) and colliders.
struct Collision
{
    int32_t events = 0;
    bool flipped = false;
    Tessaly::Component* rigidbodyA = nullptr;
    Tessaly::Component* rigidbodyB = nullptr;
    Tessaly::Component* colliderA = nullptr;
    Tessaly::Component* colliderB = nullptr;
    Vector3f impulse = Vector3f(0.0f, 0.0f, 0.0f);
    // Body A's linear velocity minus body B's; a side without a dynamic body counts as at rest.
    Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<CollisionContactPoint> contacts;
};
