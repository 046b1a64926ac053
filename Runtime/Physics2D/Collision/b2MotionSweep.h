#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"

// A body's motion over one step, centre of mass and angle interpolated linearly.
struct b2MotionSweep
{
    b2Vector2 localCentre;
    b2Vector2 c0;
    b2Vector2 c;
    float a0 = 0.0f;
    float a = 0.0f;
    // The fraction of the step already covered.
    float alpha0 = 0.0f;

    b2Transform2 TransformAt(float fraction) const
    {
        const b2Vector2 centre = (1.0f - fraction) * c0 + fraction * c;
        const b2Rotation rotation((1.0f - fraction) * a0 + fraction * a);
        return b2Transform2(centre - b2Rotate(rotation, localCentre), rotation);
    }

    // Brings a0 into [0, 2 pi), moving a by the same amount.
    void Normalize()
    {
        const float twoPi = 2.0f * b2Pi;
        const float turns = twoPi * std::floor(a0 / twoPi);
        a0 -= turns;
        a -= turns;
    }
};
