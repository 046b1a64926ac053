#pragma once

struct b2RigidBody;
class b2Shape;

// Binds a shape to its body with the material the contacts mix.
struct b2ShapeInstance
{
    b2RigidBody* body = nullptr;
    b2Shape* shape = nullptr;
    float friction = 0.0f;
    float restitution = 0.0f;
    // Sensors detect overlap but never push.
    bool sensor = false;
};
