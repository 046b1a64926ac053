#pragma once
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/AnimationCurve.h"

// A rotation curve of an animation clip: the quaternion keys and the path of the transform they drive.
struct RotationCurve
{
    AnimationCurveQuat curve;
    EngineString path;
};
