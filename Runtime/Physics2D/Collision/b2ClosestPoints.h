#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2ConvexOutline.h"

class b2Shape;

// The last simplex of a closest-points search, so the next search between the same pair starts
// where this one ended.
struct b2WitnessCache
{
    // Length of the segment or signed area of the triangle of the last simplex.
    float metric = 0.0f;
    uint16_t count = 0;
    uint8_t indexA[3] = {};
    uint8_t indexB[3] = {};
};

struct b2ClosestPointsQuery
{
    b2ConvexOutline outlineA;
    b2ConvexOutline outlineB;
    b2Transform2 transformA;
    b2Transform2 transformB;
    bool useRadii = false;
};

struct b2ClosestPointsResult
{
    b2Vector2 pointA;
    b2Vector2 pointB;
    float distance = 0.0f;
    int32_t iterations = 0;
};

void ComputeClosestPoints(b2ClosestPointsResult* result, b2WitnessCache* cache, const b2ClosestPointsQuery& query);

// Whether the two children touch, radii included.
bool ShapesOverlap(const b2Shape& shapeA, int childA, const b2Shape& shapeB, int childB, const b2Transform2& transformA,
                   const b2Transform2& transformB);
