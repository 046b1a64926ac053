#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2MotionSweep.h"

enum class b2BodyKind : int32_t
{
    Static = 0,
    Kinematic = 1,
    Dynamic = 2,
};

enum b2BodyFlags : uint16_t
{
    b2BodyAwake = 0x2,
};

// A body as contacts and their solver see it: its placement, motion and mass.
struct b2RigidBody
{
    b2BodyKind kind = b2BodyKind::Static;
    uint16_t flags = 0;
    // Index in the island being solved.
    int32_t islandIndex = 0;
    b2Transform2 transform;
    b2MotionSweep sweep;
    b2Vector2 linearVelocity;
    float angularVelocity = 0.0f;
    b2Vector2 force;
    float torque = 0.0f;
    float mass = 0.0f;
    float inverseMass = 0.0f;
    // About the centre of mass.
    float rotationalInertia = 0.0f;
    float inverseInertia = 0.0f;
    float sleepTime = 0.0f;
};

// The one wake rule: a static body is put to sleep instead, with its motion cleared.
void WakeBody(b2RigidBody* body);
