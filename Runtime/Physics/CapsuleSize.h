#pragma once
#include "Runtime/Core/Math/Vector3.h"

// The engine capsule of a collider with a radius, a height and an axis (0, 1 or 2) under a world
// scale: the radius and the cylinder length between the caps (twice the capsule's half height), each
// at least 1e-5.
struct CapsuleSize
{
    float radius;
    float cylinderLength;
};
CapsuleSize ComputeCapsuleSize(float radius, float height, int axis, const Vector3f& worldScale);
