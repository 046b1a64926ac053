#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Common/b2Math.h"

// Whether the points make a usable convex polygon of at most eight corners, in either winding: a
// collider asks first so that a degenerate outline makes no shape at all rather than a fallback box.
bool IsValidConvexPolygon2D(const b2Vector2* points, int32_t count);
