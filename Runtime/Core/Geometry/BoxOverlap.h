#pragma once
#include <cstddef>
#include <emmintrin.h>

#include "Runtime/Core/Geometry/AABB.h"

// Four axis-aligned boxes in structure-of-arrays form: lane i of x, y and z belongs to box i.
struct BoxLanes4
{
    __m128 x;
    __m128 y;
    __m128 z;
};

// True when any of the four query boxes overlaps any box of the list (centre and half-extents per
// record, packed). Touching boxes overlap; an empty list overlaps nothing. Any thread.
bool AnyBoxOverlap(const BoxLanes4& centers, const BoxLanes4& halfExtents, const AABB* boxes, size_t count);
