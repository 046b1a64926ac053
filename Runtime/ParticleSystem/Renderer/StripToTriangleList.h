#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

// Rewrites a 16-bit triangle strip as a triangle list in destination (emptied first). Degenerate
// triangles (a repeated index) are dropped; every second triangle of the strip has its first two indices
// swapped, so all keep the strip's winding.
void ConvertStripToTriangleList(const uint16_t* strip, size_t count, dynamic_array<uint16_t>& destination);
