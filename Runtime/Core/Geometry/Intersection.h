#pragma once
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Vector3.h"

// Distance along the ray in t; a ray parallel to the plane (|n·direction| <= 1e-6) misses, as does a
// plane behind the origin or through it.
bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t);
// The crossing point of segment a-b with the plane in point; t must lie in [0, 1].
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point);
// Hits both faces of the triangle; distance is measured in units of the direction's length.
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c, float& distance);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
