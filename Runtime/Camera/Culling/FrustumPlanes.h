#pragma once
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4.h"

// The six planes of a clip matrix, facing inwards and normalised: left, right, bottom, top, near, far.
void ExtractFrustumPlanes(const Matrix4x4f& matrix, Plane (&planes)[6]);
