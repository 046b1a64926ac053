#pragma once
#include <cstddef>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

// A polyline in camera space with what a camera-facing ribbon along it needs. The arrays hold room for
// the capacity given at construction and are reused line after line.
struct ScreenSpaceLine
{
    struct Side
    {
        float x, y;
    };

    size_t pointCount = 0;
    Vector3f* points = nullptr;
    // Distance of each point to the one before it; 0 for the first.
    float* distances = nullptr;
    // Unit screen-plane vectors across the line at every point from the second on; entry 0 is unset.
    Side* sides = nullptr;
    // The mitred sides at the inner points: entry j − 1 belongs to point j.
    Side* joints = nullptr;
    // Never below 1e-6.
    float totalLength = 0;
};

// Transforms the points into camera space and fills the line's distances, sides and joints.
void BuildScreenSpaceLine(ScreenSpaceLine& line, const Vector3f* points, size_t count, const Matrix4x4f& toCamera);
