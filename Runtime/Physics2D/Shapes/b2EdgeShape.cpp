#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"

#include <new>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

b2Shape* b2EdgeShape::Duplicate(b2SmallBlockAllocator* allocator) const
{
    return new (allocator->Allocate(sizeof(b2EdgeShape))) b2EdgeShape(*this);
}

bool b2EdgeShape::CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int) const
{
    const b2Vector2 start = b2ApplyInverse(transform, query.start);
    const b2Vector2 d = b2InverseRotate(transform.rotation, query.end - query.start);
    const b2Vector2 e = vertex2 - vertex1;
    const b2Vector2 n = b2NormalizedOrRaw({e.y, -e.x});
    const float numerator = b2Dot(n, vertex1 - start);
    const float denominator = b2Dot(n, d);
    if (denominator == 0.0f)
        return false;
    const float t = numerator / denominator;
    if (t < 0.0f || t > query.maxFraction)
        return false;
    const b2Vector2 q = start + t * d;
    const float rr = b2Dot(e, e);
    if (rr == 0.0f)
        return false;
    const float s = b2Dot(q - vertex1, e) / rr;
    if (s < 0.0f || s > 1.0f)
        return false;
    hit->fraction = t;
    hit->normal = b2Rotate(transform.rotation, numerator > 0.0f ? -n : n);
    return true;
}

void b2EdgeShape::ComputeBounds(b2Aabb* box, const b2Transform2& transform, int) const
{
    const b2Vector2 a = b2Apply(transform, vertex1);
    const b2Vector2 b = b2Apply(transform, vertex2);
    const b2Vector2 r(radius, radius);
    box->lower = b2Min(a, b) - r;
    box->upper = b2Max(a, b) + r;
}

void b2EdgeShape::ComputeMassProperties(b2MassProperties* out, float) const
{
    out->mass = 0.0f;
    out->centre = 0.5f * (vertex1 + vertex2);
    out->rotationalInertia = 0.0f;
    out->area = 0.0f;
}
