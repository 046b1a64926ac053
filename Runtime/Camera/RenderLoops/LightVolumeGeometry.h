#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

// The shapes of the built-in light volumes, as the content tool writes them into the built-in resources:
// triangles clockwise seen from outside, each shape enclosing the volume it stands for.
struct LightVolumeGeometry
{
    dynamic_array<Vector3f> vertices{kMemGeometry};
    dynamic_array<uint16_t> indices{kMemGeometry};
};

// A sphere around the unit sphere: the icosahedron subdivided the given number of times, pushed out so
// that every face lies at least a distance of 1 from the centre.
LightVolumeGeometry BuildLightVolumeSphere(int subdivisions);
// A spot light's cone of unit range and unit cotangent: apex at the origin, the square base at z = 1
// with corners (±1, ±1).
LightVolumeGeometry BuildLightVolumePyramid();
