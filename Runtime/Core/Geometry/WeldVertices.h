#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

// Merges positions that are exactly equal, keeping the first of each in order, and rewrites the
// indices to the kept ones; the remap gets the new index of every old position. False, with the
// positions and indices untouched, when nothing merged. Collision meshes weld their vertices with it.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
