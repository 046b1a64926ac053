#pragma once
#include "Runtime/Core/Math/Vector3.h"

// The weights (u, v, w) of a, b and c that give p, for p in the triangle's plane (w = 1 - u - v). Solved in
// the coordinate plane the triangle covers most, so a triangle seen edge-on from one axis stays solvable.
Vector3f ComputeBarycentric(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& p);
