#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Math/Vector3.h"

// Points that a directional light's shadow map must cover: the part of the view frustum inside the
// scene box and, for each of its vertices, where a ray towards the light leaves the box. Appends to
// points; when the frustum misses the box, points is left unchanged.
void CalculateLightHull(const Vector3f frustumCorners[kFrustumCornerCount], const Vector3f& lightDirection,
                        const MinMaxAABB& sceneBounds, dynamic_array<Vector3f>& points);
