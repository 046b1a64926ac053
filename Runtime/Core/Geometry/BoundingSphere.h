#pragma once
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Math/Vector3.h"

// A sphere around a frustum, from its corners 0, 3, 5 and 7: the sphere on the far diagonal (5, 7)
// or the near one (0, 3) when it holds the other two corners, else the sphere through all four.
// Four corners in one plane have no such sphere; they get their centroid and the farthest of them.
void BoundingSphereOfCorners(const Vector3f corners[kFrustumCornerCount], Vector3f& center, float& radius);
