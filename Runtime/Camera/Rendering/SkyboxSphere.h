#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

// The skybox's sphere: the unit sphere as a non-indexed triangle list, three vertices per triangle. An
// octahedron split uniformly three times, then refined twice more near the horizon, where a sky's
// gradient changes fastest.
dynamic_array<Vector3f> BuildSkyboxSphere();

// The octahedron's eight triangles the sphere starts from.
dynamic_array<Vector3f> SkyboxOctahedron();
// One horizon refinement: a triangle with a vertex above |y| = limit stays; any other is cut along its
// flattest edge into a cap triangle and a quadrilateral split along its shorter diagonal.
dynamic_array<Vector3f> RefineSkyboxSphere(const dynamic_array<Vector3f>& triangles, float limit);
// One uniform split: every triangle into four, the new vertices pushed out onto the sphere.
dynamic_array<Vector3f> SubdivideSkyboxSphere(const dynamic_array<Vector3f>& triangles);
