#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

// One cell of the probes' tetrahedralization, as the light-probe data store it. An inner tetrahedron's
// matrix turns (point - vertex 3) into the weights of vertices 0 to 2. An outer cell is a hull triangle
// of three probes extruded along their hull rays: its negative fourth index names the degree of the
// polynomial whose root is the extrusion parameter, and the 9 + 3 floats are that polynomial's
// coefficients as affine functions of the point.
struct Tetrahedron
{
    // The fourth index of an outer cell whose extrusion polynomial is a cubic; any other negative value
    // means a quadratic (or linear) one.
    static constexpr int32_t kOuterCubic = -1;

    int32_t indices[4];
    // One per face, opposite the vertex of the same position.
    int32_t neighbors[4];
    float matrix[9];
    float offsets[3];

    bool IsOuterCell() const { return indices[3] < 0; }
};
static_assert(std::is_standard_layout_v<Tetrahedron> && sizeof(Tetrahedron) == 80);

struct LightProbeTetrahedralization
{
    dynamic_array<Tetrahedron> tetrahedra;
    // One direction per probe, along which the outer cells extrude the hull.
    dynamic_array<Vector3f> hullRays;
    dynamic_array<Vector3f> positions;
};

// What a tetrahedron search finds: the weights of the cell's four vertices, the cell (-1 without a
// tetrahedralization) and, for an outer cell, the extrusion parameter.
struct LightProbeInterpolation
{
    float weights[4] = {};
    int32_t tetrahedronIndex = -1;
    float t = 0.0f;
};
