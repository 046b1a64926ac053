#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// The argument of "OnAnimatorMoveBuiltin": the animator's root motion of this frame. A receiver that
// applies it sets handled, and the animator then leaves the transform alone.
struct RootMotionData
{
    Vector3f deltaPosition;
    Quaternionf targetRotation;
    float gravityWeight = 0.0f;
    uint8_t handled = 0;
};
