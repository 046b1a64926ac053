#include "Runtime/Physics2D/Shapes/b2CircleShape.h"

#include <new>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

b2Shape* b2CircleShape::Duplicate(b2SmallBlockAllocator* allocator) const
{
    return new (allocator->Allocate(sizeof(b2CircleShape))) b2CircleShape(*this);
}

bool b2CircleShape::ContainsPoint(const b2Transform2& transform, b2Vector2 point) const
{
    return b2DistanceSquared(centre, b2ApplyInverse(transform, point)) <= radius * radius;
}

bool b2CircleShape::CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int) const
{
    const b2Vector2 s = query.start - b2Apply(transform, centre);
    const b2Vector2 d = query.end - query.start;
    const float rr = b2Dot(d, d);
    if (rr < b2Epsilon)
        return false;
    const float c = b2Dot(s, d);
    const float sigma = c * c - rr * (b2Dot(s, s) - radius * radius);
    if (sigma < 0.0f)
        return false;
    // Negative when the start lies inside: a ray leaving the circle does not hit it.
    const float a = -(c + std::sqrt(sigma));
    if (a < 0.0f || a > query.maxFraction * rr)
        return false;
    hit->fraction = a / rr;
    hit->normal = b2NormalizedOrRaw(s + hit->fraction * d);
    return true;
}

void b2CircleShape::ComputeBounds(b2Aabb* box, const b2Transform2& transform, int) const
{
    const b2Vector2 p = b2Apply(transform, centre);
    box->lower = {p.x - radius, p.y - radius};
    box->upper = {p.x + radius, p.y + radius};
}

void b2CircleShape::ComputeMassProperties(b2MassProperties* out, float density) const
{
    out->area = b2Pi * radius * radius;
    out->mass = density * out->area;
    out->centre = centre;
    out->rotationalInertia = out->mass * (0.5f * radius * radius + b2Dot(centre, centre));
}
