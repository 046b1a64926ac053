#pragma once
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

// Keeps the part of a closed polygon in front of the plane. Every edge emits at most two vertices, so
// outVertices must hold 2 × vertexCount; every crossing point is also appended at
// extraPoints[extraCount++], which needs room for vertexCount more. Fewer than three vertices give an
// empty polygon. True when any vertex remains.
bool ClipPolygonByPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, int& outVertexCount,
                        Vector3f* outVertices, int& extraCount, Vector3f* extraPoints);

// Clips each polygon (vertexCounts[i] vertices each, stored one after another) by the plane, projects
// what remains with the matrix and bounds it on screen, the box's x and y limited to [-1, 1]. With no
// vertex left the box stays empty (min above max).
void ProjectClippedPolygons(const Vector3f* vertices, const int* vertexCounts, int polygonCount, const Plane& plane,
                            const Matrix4x4f& matrix, MinMaxAABB& screenBox);
