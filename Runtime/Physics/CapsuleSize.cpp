#include "Runtime/Physics/CapsuleSize.h"

#include <algorithm>
#include <cmath>

CapsuleSize ComputeCapsuleSize(float radius, float height, int axis, const Vector3f& worldScale)
{
    constexpr float kSmallest = 1e-5f;
    const float scale[3] = {worldScale.x, worldScale.y, worldScale.z};
    const float h = std::max(std::fabs(height * scale[axis]), kSmallest);
    const float r = radius * std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    float cylinder = h - 2.0f * r;
    if (cylinder < kSmallest)
        cylinder = kSmallest;
    return {std::max(r, kSmallest), cylinder};
}
