#include "Runtime/Physics2D/Collision/b2SegmentQueries.h"

#include <algorithm>

b2Vector2 ClosestPointOnSegment(b2Vector2 point, b2Vector2 segmentStart, b2Vector2 segmentEnd)
{
    const b2Vector2 e = segmentEnd - segmentStart;
    const float ee = b2Dot(e, e);
    if (ee < b2EpsilonSquared)
        return segmentStart;
    const float s = std::clamp(b2Dot(point - segmentStart, e) / ee, 0.0f, 1.0f);
    return segmentStart + s * e;
}

bool CastRayAgainstSegment(b2RayHit* hit, const b2RayQuery& query, b2Vector2 segmentStart, b2Vector2 segmentEnd)
{
    const b2Vector2 d = query.end - query.start;
    const b2Vector2 r = segmentEnd - segmentStart;
    const b2Vector2 n(r.y, -r.x);
    const float denominator = -b2Dot(d, n);
    if (!(denominator > 100.0f * b2Epsilon))
        return false;
    const b2Vector2 fromStart = query.start - segmentStart;
    const float a = b2Dot(fromStart, n);
    if (a < 0.0f || a > query.maxFraction * denominator)
        return false;
    // The crossing must lie on the segment, with a margin of 100 epsilon of its length.
    const float mu = fromStart.x * d.y - fromStart.y * d.x;
    if (mu < -0.000011920929f * denominator || mu > 1.0000119f * denominator)
        return false;
    hit->fraction = a / denominator;
    hit->normal = b2NormalizedOrRaw(n);
    return true;
}
