#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/Camera/LightProbes/LightProbeTetrahedralization.h"

// Test data made apart from the search: from probe positions and the index quadruples of their inner
// tetrahedra it derives, in double precision, the inner weight matrices, the hull faces extruded into
// outer cells (hull rays from the hull's centre through its probes, the extrusion cubic's coefficients solved
// symbolically) and every neighbour across every face.
LightProbeTetrahedralization BuildProbeTetrahedralization(const std::vector<Vector3f>& positions,
                                                          const std::vector<std::array<int32_t, 4>>& inner);

// The unit tetrahedron's four corners, one inner cell and four outer cells.
LightProbeTetrahedralization BuildUnitTetrahedronProbes();
// n x n x n unit cubes, each split into six tetrahedra along its main diagonal; probes on the corners.
LightProbeTetrahedralization BuildProbeGrid(int n);
