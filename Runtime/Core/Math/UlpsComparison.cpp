#include "Runtime/Core/Math/UlpsComparison.h"

#include <bit>

bool CompareApproximatelyUlps(float a, float b, int32_t maxUlps)
{
    const int32_t ia = std::bit_cast<int32_t>(a);
    const int32_t ib = std::bit_cast<int32_t>(b);
    if ((ia < 0) != (ib < 0))
        return a == b;
    // With equal signs the raw patterns are ordered alike (reversed for negatives), so their distance
    // is the distance in representable floats.
    const int64_t difference = static_cast<int64_t>(ia) - static_cast<int64_t>(ib);
    return difference <= maxUlps && difference >= -maxUlps;
}

bool CompareApproximatelyUlps(const Vector2f& a, const Vector2f& b, int32_t maxUlps)
{
    return CompareApproximatelyUlps(a.x, b.x, maxUlps) && CompareApproximatelyUlps(a.y, b.y, maxUlps);
}
