#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"

// Geometry of a ribbon, a strip of quads along a polyline, for the particle trails' geometry job. The
// routines keep no state and allocate nothing: every array belongs to the caller.

enum RibbonAlignment : int32_t
{
    // Sides lie across the segment in the x-y plane of the transformed points.
    kRibbonAlignView = 0,
    kRibbonAlignScreen = 1,
};

// Arrays sized for `count` points; `joints` holds count − 2 entries, one per interior point.
struct RibbonWork
{
    float* points;         // count × 4: the transformed positions
    float* segmentLengths; // count: 0 for the first point, then the length from the previous point
    Vector2f* sides;       // count: unit side directions
    Vector2f* joints;      // count − 2: the joint (miter) offsets of the interior points
    int32_t count;
    RibbonAlignment alignment;
};

struct RibbonVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(std::is_standard_layout_v<RibbonVertex> && sizeof(RibbonVertex) == 24);
static_assert(offsetof(RibbonVertex, color) == 12 && offsetof(RibbonVertex, u) == 16);

// Segments shorter than this (squared) borrow a neighbour's direction; the total length never goes
// below it.
inline constexpr float kRibbonMinimumLength = 2.255548e-5f;

// Transforms the source points (count × 3 floats) by the column-major matrix and fills the work
// arrays; totalLength gets the polyline's length in all four lanes. Fewer than two points make no
// ribbon: nothing is written.
void RibbonPrepare(RibbonWork& work, float totalLength[4], const Matrix4x4f& matrix, const float* sourcePoints);

// Where the edges offset by a and by b (each perpendicular to its own offset) meet, faded towards a
// when the two offsets are nearly equal or nearly opposite.
Vector2f RibbonJointOffset(Vector2f a, Vector2f b);

// Writes one vertex, the point transformed by the matrix, and moves the cursor past it.
void RibbonEmitVertex(RibbonVertex*& cursor, const Matrix4x4f& matrix, const float point[3], ColorRGBA32 color, float u,
                      float v);
