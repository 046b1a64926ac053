#include "Runtime/Physics2D/Components/IsValidConvexPolygon2D.h"

#include <cmath>

namespace
{
constexpr int32_t kMaxCorners = 8;
// Points closer than 0.0025 are one corner.
constexpr float kWeldDistanceSquared = 6.25e-6f;

float Cross(b2Vector2 a, b2Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

float LengthSquared(b2Vector2 v)
{
    return v.x * v.x + v.y * v.y;
}

int32_t WeldPoints(const b2Vector2* points, int32_t count, b2Vector2* kept)
{
    int32_t keptCount = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int32_t k = 0; k < keptCount && unique; ++k)
            unique = LengthSquared(points[i] - kept[k]) >= kWeldDistanceSquared;
        if (unique)
            kept[keptCount++] = points[i];
    }
    return keptCount;
}

// Gift wrapping from the rightmost point; returns the hull size, or 0 when the walk does not close
// within the corner limit.
int32_t WrapHull(const b2Vector2* points, int32_t count, b2Vector2* hull)
{
    int32_t start = 0;
    for (int32_t i = 1; i < count; ++i)
    {
        if (points[i].x > points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y))
            start = i;
    }

    int32_t hullCount = 0;
    int32_t current = start;
    while (hullCount < kMaxCorners)
    {
        hull[hullCount++] = points[current];
        int32_t candidate = 0;
        for (int32_t j = 1; j < count; ++j)
        {
            if (candidate == current)
            {
                candidate = j;
                continue;
            }
            const b2Vector2 toCandidate = points[candidate] - points[current];
            const b2Vector2 toJ = points[j] - points[current];
            const float turn = Cross(toCandidate, toJ);
            if (turn < 0.0f || (turn == 0.0f && LengthSquared(toJ) > LengthSquared(toCandidate)))
                candidate = j;
        }
        current = candidate;
        if (current == start)
            return hullCount;
    }
    return 0;
}
} // namespace

bool IsValidConvexPolygon2D(const b2Vector2* points, int32_t count)
{
    if (count < 3 || count > kMaxCorners)
        return false;

    b2Vector2 kept[kMaxCorners];
    const int32_t keptCount = WeldPoints(points, count, kept);
    if (keptCount < 3)
        return false;

    b2Vector2 hull[kMaxCorners];
    const int32_t hullCount = WrapHull(kept, keptCount, hull);
    if (hullCount < 3)
        return false;

    b2Vector2 mean(0.0f, 0.0f);
    for (int32_t i = 0; i < hullCount; ++i)
    {
        if (LengthSquared(hull[(i + 1) % hullCount] - hull[i]) <= b2EpsilonSquared)
            return false;
        mean += hull[i];
    }
    mean *= 1.0f / static_cast<float>(hullCount);

    float area = 0.0f;
    for (int32_t i = 0; i < hullCount; ++i)
        area += 0.5f * Cross(hull[i] - mean, hull[(i + 1) % hullCount] - mean);
    return std::isfinite(area) && area > b2Epsilon;
}
