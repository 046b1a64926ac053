#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

#include <new>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"

namespace
{
// Points closer than 0.0025 to a kept one are the same point.
constexpr float kWeldDistanceSquared = 6.25e-6f;

b2Vector2 ComputeCentroid(const b2Vector2* vertices, int count)
{
    b2Vector2 reference;
    for (int i = 0; i < count; i++)
        reference += vertices[i];
    reference *= 1.0f / static_cast<float>(count);

    b2Vector2 sum;
    float area = 0.0f;
    for (int i = 0; i < count; i++)
    {
        const b2Vector2 v1 = vertices[i];
        const b2Vector2 v2 = vertices[i + 1 < count ? i + 1 : 0];
        const float halfD = 0.5f * b2Cross(v1 - reference, v2 - reference);
        area += halfD;
        sum += (halfD / 3.0f) * (reference + v1 + v2);
    }
    return (1.0f / std::fabs(area)) * sum;
}
} // namespace

b2Shape* b2PolygonShape::Duplicate(b2SmallBlockAllocator* allocator) const
{
    return new (allocator->Allocate(sizeof(b2PolygonShape))) b2PolygonShape(*this);
}

bool b2PolygonShape::ContainsPoint(const b2Transform2& transform, b2Vector2 point) const
{
    const b2Vector2 p = b2ApplyInverse(transform, point);
    for (int i = 0; i < count; i++)
    {
        if (b2Dot(normals[i], p - vertices[i]) > 0.0f)
            return false;
    }
    return true;
}

bool b2PolygonShape::CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int) const
{
    if (radius <= b2DefaultSkinRadius())
        return CastRayAtSkin(hit, query, transform);
    return CastRayRounded(hit, query, transform);
}

bool b2PolygonShape::CastRayAtSkin(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform) const
{
    const b2Vector2 start = b2ApplyInverse(transform, query.start);
    const b2Vector2 d = b2InverseRotate(transform.rotation, query.end - query.start);
    float lower = 0.0f;
    float upper = query.maxFraction;
    int index = -1;
    for (int i = 0; i < count; i++)
    {
        const float numerator = b2Dot(normals[i], vertices[i] - start);
        const float denominator = b2Dot(normals[i], d);
        if (denominator == 0.0f)
        {
            // Parallel to this side: outside it there is no hit, inside it the other sides decide.
            if (numerator < 0.0f)
                return false;
        }
        else if (denominator < 0.0f && numerator < lower * denominator)
        {
            lower = numerator / denominator;
            index = i;
        }
        else if (denominator > 0.0f && numerator < upper * denominator)
        {
            upper = numerator / denominator;
        }
        if (upper < lower)
            return false;
    }
    if (index < 0)
        return false;
    hit->fraction = lower;
    hit->normal = b2Rotate(transform.rotation, normals[index]);
    return true;
}

bool b2PolygonShape::CastRayRounded(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform) const
{
    b2CapsuleShape side;
    side.radius = radius - b2DefaultSkinRadius();
    bool found = false;
    for (int i = 0; i < count; i++)
    {
        side.point1 = vertices[i];
        side.point2 = vertices[i + 1 < count ? i + 1 : 0];
        b2RayHit sideHit;
        // The first side hit is kept even at the maximum fraction, so a hit always carries a normal.
        if (side.CastRay(&sideHit, query, transform, 0) && (!found || sideHit.fraction < hit->fraction))
        {
            *hit = sideHit;
            found = true;
        }
    }
    return found;
}

void b2PolygonShape::ComputeBounds(b2Aabb* box, const b2Transform2& transform, int) const
{
    b2Vector2 lower = b2Apply(transform, vertices[0]);
    b2Vector2 upper = lower;
    for (int i = 1; i < count; i++)
    {
        const b2Vector2 v = b2Apply(transform, vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    const b2Vector2 r(radius, radius);
    box->lower = lower - r;
    box->upper = upper + r;
}

void b2PolygonShape::ComputeMassProperties(b2MassProperties* out, float density) const
{
    b2Vector2 reference;
    for (int i = 0; i < count; i++)
        reference += vertices[i];
    reference *= 1.0f / static_cast<float>(count);

    float area = 0.0f;
    b2Vector2 centre;
    float inertia = 0.0f;
    for (int i = 0; i < count; i++)
    {
        const b2Vector2 e1 = vertices[i] - reference;
        const b2Vector2 e2 = vertices[i + 1 < count ? i + 1 : 0] - reference;
        const float d = b2Cross(e1, e2);
        area += 0.5f * d;
        centre += (0.5f * d / 3.0f) * (e1 + e2);
        inertia +=
            (d / 12.0f) * ((e1.x * e1.x + e1.x * e2.x + e2.x * e2.x) + (e1.y * e1.y + e1.y * e2.y + e2.y * e2.y));
    }
    // Summed signed, so a clockwise outline weighs the same.
    area = std::fabs(area);
    out->area = area;
    out->mass = density * area;
    out->centre = (1.0f / area) * centre + reference;
    const b2Vector2 offset = out->centre - reference;
    out->rotationalInertia = density * inertia + out->mass * (b2Dot(out->centre, out->centre) - b2Dot(offset, offset));
}

void b2PolygonShape::SetFromPoints(const b2Vector2* points, int pointCount)
{
    if (pointCount < 3)
    {
        SetFallbackBox();
        return;
    }

    b2Vector2 kept[kMaxVertices];
    int keptCount = 0;
    const int readCount = pointCount < kMaxVertices ? pointCount : kMaxVertices;
    for (int i = 0; i < readCount; i++)
    {
        bool unique = true;
        for (int j = 0; j < keptCount && unique; j++)
            unique = b2DistanceSquared(points[i], kept[j]) >= kWeldDistanceSquared;
        if (unique)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
    {
        SetFallbackBox();
        return;
    }

    // Gift wrapping from the rightmost point (the lower one on a tie).
    int first = 0;
    for (int i = 1; i < keptCount; i++)
    {
        if (kept[i].x > kept[first].x || (kept[i].x == kept[first].x && kept[i].y < kept[first].y))
            first = i;
    }
    int hull[kMaxVertices];
    int hullCount = 0;
    int current = first;
    while (hullCount < kMaxVertices)
    {
        hull[hullCount] = current;
        int candidate = 0;
        for (int j = 1; j < keptCount; j++)
        {
            if (candidate == current)
            {
                candidate = j;
                continue;
            }
            const b2Vector2 r = kept[candidate] - kept[current];
            const b2Vector2 v = kept[j] - kept[current];
            const float c = b2Cross(r, v);
            if (c < 0.0f || (c == 0.0f && b2LengthSquared(v) > b2LengthSquared(r)))
                candidate = j;
        }
        hullCount++;
        current = candidate;
        if (candidate == first)
            break;
    }

    count = hullCount;
    for (int i = 0; i < count; i++)
        vertices[i] = kept[hull[i]];
    for (int i = 0; i < count; i++)
    {
        const b2Vector2 edge = vertices[i + 1 < count ? i + 1 : 0] - vertices[i];
        normals[i] = b2NormalizedOrRaw({edge.y, -edge.x});
    }
    centroid = ComputeCentroid(vertices, count);
}

void b2PolygonShape::SetAsSegment(b2Vector2 a, b2Vector2 b)
{
    count = 2;
    vertices[0] = a;
    vertices[1] = b;
    centroid = 0.5f * (a + b);
    normals[0] = b2NormalizedOrRaw({b.y - a.y, -(b.x - a.x)});
    normals[1] = -normals[0];
}

void b2PolygonShape::SetFallbackBox()
{
    count = 4;
    vertices[0] = {-1.0f, -1.0f};
    vertices[1] = {1.0f, -1.0f};
    vertices[2] = {1.0f, 1.0f};
    vertices[3] = {-1.0f, 1.0f};
    normals[0] = {0.0f, -1.0f};
    normals[1] = {1.0f, 0.0f};
    normals[2] = {0.0f, 1.0f};
    normals[3] = {-1.0f, 0.0f};
    centroid = {0.0f, 0.0f};
}
