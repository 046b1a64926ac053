#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeTetrahedralization.h"

// Walks from the hint's cell towards the point, neighbour by neighbour, for at most as many steps as there
// are cells; a hint that names no cell starts at cell 0. The hint ends on the last cell visited, and the
// weights are that cell's whether or not it holds the point. The cells' indices must have passed
// LightProbes' load checks; without cells nothing is written but the hint. Pure apart from the hint: safe
// on any thread.
void FindTetrahedron(const LightProbeTetrahedralization& data, const Vector3f& point, int32_t& hint, float weights[4],
                     float& t);

// The weights of an outer cell's three hull probes at the point, w3 = 0; behind the hull face
// (0, 0, 0, -1) with t the point's distance measure against the face.
void GetOuterCellWeights(const Tetrahedron& cell, const Vector3f vertices[3], const Vector3f rays[3],
                         const Vector3f& point, float weights[4], float& t);

// The extrusion parameter of an outer cell whose polynomial is t^3 + a t^2 + b t + c: the smallest
// non-negative real root, or the largest root when all are negative.
double SolveOuterCellCubic(double a, double b, double c);
