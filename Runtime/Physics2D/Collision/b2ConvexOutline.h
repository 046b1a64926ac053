#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"

class b2Shape;

// One shape child seen as a convex vertex set with a radius, so closest points and time of impact
// need no case per shape class: a capsule is two points and its radius.
struct b2ConvexOutline
{
    b2ConvexOutline() = default;
    b2ConvexOutline(const b2Shape& shape, int childIndex);
    b2ConvexOutline(const b2ConvexOutline& other);
    b2ConvexOutline& operator=(const b2ConvexOutline& other);

    // The vertex with the largest dot product with the direction; ties keep the first.
    int SupportIndex(b2Vector2 direction) const;

    // Holds the two points of an edge, a capsule core or a chain segment.
    b2Vector2 buffer[2];
    const b2Vector2* vertices = nullptr;
    int32_t count = 0;
    float radius = 0.0f;
};
