#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/IPhysics2D.h"

class Collider2D;

// The scripts' and the module's queries over the 2D colliders. Every query keeps the colliders whose
// layer is in the mask, whose object's world z lies in the depth range (infinities allowed, swapped
// when out of order) and that are not the one to ignore; triggers only when the settings let queries
// hit them. A distance of +infinity casts 100000. Main thread, outside the world step.

// Up to capacity hits along the ray, one per collider (its smallest fraction), nearest first; with an
// infinite distance each fraction is the distance along the ray. Answers the count written.
int32_t Raycast2D(const Vector2f& start, const Vector2f& direction, int32_t layerMask, const Collider2D* ignore,
                  bool startInside, RaycastHit2D* results, int32_t capacity, float distance, float minDepth,
                  float maxDepth);
// The 3D ray against the colliders seen in depth: each hit where the ray crosses its collider's z
// plane inside the collider, in the ray's depth order. Appends to hits; answers their count.
int32_t GetRayIntersection2D(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                             const Collider2D* ignore, dynamic_array<RaycastHit2D>& hits, float distance);
// The colliders holding the point, lowest z first; replaces the list's contents and answers its size.
int32_t OverlapPointAll2D(const Vector2f& point, int32_t layerMask, const Collider2D* ignore,
                          dynamic_array<Collider2D*>& colliders, float minDepth, float maxDepth);
enum CircleCastIgnoreFlags : uint8_t
{
    // The whole body of the collider to ignore is passed through, not only that collider.
    kCircleCastIgnoreWholeBody = 1,
};

// A circle of the radius swept from start along the direction over the distance: up to capacity hits, one
// per collider (its earliest), each with the circle's centre at impact as its centroid and the normal
// from the collider towards the circle. A radius of at most 0.0001 hits nothing. Answers the count.
int32_t CircleCast2D(const Vector2f& start, const Vector2f& direction, int32_t layerMask, const Collider2D* ignore,
                     uint8_t ignoreFlags, RaycastHit2D* results, int32_t capacity, float radius, float distance,
                     float minDepth, float maxDepth);
Collider2D* OverlapPoint2D(const Vector2f& point, int32_t layerMask, const Collider2D* ignore, float minDepth,
                           float maxDepth);
