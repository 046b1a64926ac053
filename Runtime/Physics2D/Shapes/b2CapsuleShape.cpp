#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"

#include <initializer_list>
#include <new>

#include "Runtime/Physics2D/Collision/b2SegmentQueries.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

b2Shape* b2CapsuleShape::Duplicate(b2SmallBlockAllocator* allocator) const
{
    return new (allocator->Allocate(sizeof(b2CapsuleShape))) b2CapsuleShape(*this);
}

bool b2CapsuleShape::ContainsPoint(const b2Transform2& transform, b2Vector2 point) const
{
    const b2Vector2 p = b2ApplyInverse(transform, point);
    return b2DistanceSquared(p, ClosestPointOnSegment(p, point1, point2)) <= radius * radius;
}

bool b2CapsuleShape::CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int) const
{
    if (ContainsPoint(transform, query.start))
        return false;

    // Worked in the capsule's frame; only the normal goes back to the world.
    b2RayQuery local = query;
    local.start = b2ApplyInverse(transform, query.start);
    local.end = b2ApplyInverse(transform, query.end);
    const b2Vector2 s = local.start;
    const b2Vector2 d = local.end - local.start;
    const b2Vector2 e = point2 - point1;
    const float c = e.x * (point1.y - s.y) - e.y * (point1.x - s.x);
    const float dd = b2Dot(e, e);

    // Farther than r from the core line: the straight side facing the start comes first.
    if (c * c > dd * radius * radius)
    {
        const float k = radius / std::sqrt(dd);
        const b2Vector2 o(k * e.y, -k * e.x);
        const bool hitSide = c < 0.0f ? CastRayAgainstSegment(hit, local, point2 - o, point1 - o)
                                      : CastRayAgainstSegment(hit, local, point1 + o, point2 + o);
        if (hitSide)
        {
            hit->normal = b2Rotate(transform.rotation, hit->normal);
            return true;
        }
    }

    const float rr = b2Dot(d, d);
    if (rr < b2Epsilon)
        return false;
    const bool point2First = b2DistanceSquared(point2, s) < b2DistanceSquared(point1, s);
    for (const b2Vector2 centre : {point2First ? point2 : point1, point2First ? point1 : point2})
    {
        const b2Vector2 toStart = s - centre;
        const float cd = b2Dot(d, toStart);
        const float sigma = cd * cd - rr * (b2Dot(toStart, toStart) - radius * radius);
        if (sigma < 0.0f)
            continue;
        const float root = cd + std::sqrt(sigma);
        if (root > 0.0f || rr * query.maxFraction < -root)
            continue;
        hit->fraction = -root / rr;
        hit->normal = b2Rotate(transform.rotation, b2NormalizedOrRaw(toStart + hit->fraction * d));
        return true;
    }
    return false;
}

void b2CapsuleShape::ComputeBounds(b2Aabb* box, const b2Transform2& transform, int) const
{
    const b2Vector2 a = b2Apply(transform, point1);
    const b2Vector2 b = b2Apply(transform, point2);
    const b2Vector2 r(radius, radius);
    box->lower = b2Min(a, b) - r;
    box->upper = b2Max(a, b) + r;
}

void b2CapsuleShape::ComputeMassProperties(b2MassProperties* out, float density) const
{
    // The straight part is a rectangle of length L and the full height 2r; the ends are two half
    // discs whose centroids lie 4r / 3pi beyond the core's ends.
    const float length = b2Length(point2 - point1);
    const float rr = radius * radius;
    const float rectangleMass = density * length * 2.0f * radius;
    const float endsMass = density * b2Pi * rr;
    const float halfDiscCentroid = 4.0f * radius / (3.0f * b2Pi);
    const b2Vector2 middle = 0.5f * (point1 + point2);
    out->area = 2.0f * radius * length + b2Pi * rr;
    out->mass = density * out->area;
    out->centre = middle;
    out->rotationalInertia = rectangleMass * (length * length + 4.0f * rr) / 12.0f +
                             endsMass * (0.5f * rr + 0.25f * length * length + length * halfDiscCentroid) +
                             (rectangleMass + endsMass) * b2Dot(middle, middle);
}
