#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"
#include "Runtime/Physics2D/Shapes/b2Shape.h"

b2Vector2 ClosestPointOnSegment(b2Vector2 point, b2Vector2 segmentStart, b2Vector2 segmentEnd);

// One-sided: only a ray travelling against the segment's right-hand normal (end - start turned
// clockwise) can hit it, so a capsule's side is hit from outside only.
bool CastRayAgainstSegment(b2RayHit* hit, const b2RayQuery& query, b2Vector2 segmentStart, b2Vector2 segmentEnd);
