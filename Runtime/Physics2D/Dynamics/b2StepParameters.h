#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Common/b2Math.h"

struct b2StepParameters
{
    float dt = 0.0f;
    float inverseDt = 0.0f;
    // This step's dt times the previous step's inverse dt: scales the impulses carried over.
    float dtRatio = 0.0f;
    int32_t velocityIterations = 0;
    int32_t positionIterations = 0;
    bool warmStarting = false;
};

// An island's working copy of a body's state, indexed by the body's island index.
struct b2IslandPosition
{
    b2Vector2 centre;
    float angle = 0.0f;
};

struct b2IslandVelocity
{
    b2Vector2 linear;
    float angular = 0.0f;
};
