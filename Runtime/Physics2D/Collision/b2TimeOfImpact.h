#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2ConvexOutline.h"
#include "Runtime/Physics2D/Collision/b2MotionSweep.h"

struct b2ImpactQuery
{
    b2ConvexOutline outlineA;
    b2ConvexOutline outlineB;
    b2MotionSweep sweepA;
    b2MotionSweep sweepB;
    float tMax = 1.0f;
};

enum b2ImpactState : int32_t
{
    b2ImpactStateUnknown = 0,
    b2ImpactStateFailed = 1,
    b2ImpactStateOverlapped = 2,
    b2ImpactStateTouching = 3,
    b2ImpactStateSeparated = 4,
};

struct b2ImpactResult
{
    b2ImpactState state = b2ImpactStateUnknown;
    float t = 0.0f;
};

// The first fraction of the sweeps at which the outlines come within a little less than their
// radii of each other: conservative advancement with a separating-axis root finder.
void ComputeTimeOfImpact(b2ImpactResult* result, const b2ImpactQuery& query);
