#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace
{
void SetSinglePoint(b2ContactManifold* manifold, b2ManifoldKind kind, b2Vector2 localNormal, b2Vector2 localPoint,
                    b2Vector2 pointB, b2FeatureKey key)
{
    manifold->kind = kind;
    manifold->localNormal = localNormal;
    manifold->localPoint = localPoint;
    manifold->pointCount = 1;
    manifold->points[0].localPoint = pointB;
    manifold->points[0].key = key;
}
} // namespace

void ManifoldCircleCircle(b2ContactManifold* manifold, const b2CircleShape& circleA, const b2Transform2& xfA,
                          const b2CircleShape& circleB, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    const float radius = circleA.radius + circleB.radius;
    if (b2DistanceSquared(b2Apply(xfA, circleA.centre), b2Apply(xfB, circleB.centre)) > radius * radius)
        return;
    SetSinglePoint(manifold, b2ManifoldCircles, {0, 0}, circleA.centre, circleB.centre, b2FeatureKey());
}

void ManifoldPolygonCircle(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                           const b2CircleShape& circleB, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    const b2Vector2 c = b2ApplyInverse(xfA, b2Apply(xfB, circleB.centre));
    const float radius = polygonA.radius + circleB.radius;

    int best = 0;
    float separation = -b2MaxFloat;
    for (int i = 0; i < polygonA.count; i++)
    {
        const float s = b2Dot(polygonA.normals[i], c - polygonA.vertices[i]);
        if (s > radius)
            return;
        if (s > separation)
        {
            separation = s;
            best = i;
        }
    }

    const b2Vector2 v1 = polygonA.vertices[best];
    const b2Vector2 v2 = polygonA.vertices[best + 1 < polygonA.count ? best + 1 : 0];
    // The centre inside the core: push out through the side of least penetration.
    if (separation < b2Epsilon)
    {
        SetSinglePoint(manifold, b2ManifoldFaceA, polygonA.normals[best], 0.5f * (v1 + v2), circleB.centre,
                       b2FeatureKey());
        return;
    }

    const float u1 = b2Dot(c - v1, v2 - v1);
    const float u2 = b2Dot(c - v2, v1 - v2);
    if (u1 <= 0.0f || u2 <= 0.0f)
    {
        const b2Vector2 corner = u1 <= 0.0f ? v1 : v2;
        if (b2DistanceSquared(c, corner) > radius * radius)
            return;
        SetSinglePoint(manifold, b2ManifoldFaceA, b2NormalizedOrRaw(c - corner), corner, circleB.centre,
                       b2FeatureKey());
        return;
    }
    const b2Vector2 faceCentre = 0.5f * (v1 + v2);
    if (b2Dot(c - faceCentre, polygonA.normals[best]) > radius)
        return;
    SetSinglePoint(manifold, b2ManifoldFaceA, polygonA.normals[best], faceCentre, circleB.centre, b2FeatureKey());
}

void ManifoldEdgeCircle(b2ContactManifold* manifold, const b2EdgeShape& edgeA, const b2Transform2& xfA,
                        const b2CircleShape& circleB, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    const b2Vector2 q = b2ApplyInverse(xfA, b2Apply(xfB, circleB.centre));
    const b2Vector2 a = edgeA.vertex1;
    const b2Vector2 b = edgeA.vertex2;
    const b2Vector2 e = b - a;
    const float u = b2Dot(e, b - q);
    const float v = b2Dot(e, q - a);
    const float radius = edgeA.radius + circleB.radius;

    b2FeatureKey key;
    if (v <= 0.0f)
    {
        if (b2DistanceSquared(q, a) > radius * radius)
            return;
        // The previous edge of the chain owns a circle beyond this corner.
        if (edgeA.hasVertex0 && b2Dot(a - edgeA.vertex0, a - q) > 0.0f)
            return;
        SetSinglePoint(manifold, b2ManifoldCircles, {0, 0}, a, circleB.centre, key);
        return;
    }
    if (u <= 0.0f)
    {
        if (b2DistanceSquared(q, b) > radius * radius)
            return;
        if (edgeA.hasVertex3 && b2Dot(edgeA.vertex3 - b, q - b) > 0.0f)
            return;
        key.indexA = 1;
        SetSinglePoint(manifold, b2ManifoldCircles, {0, 0}, b, circleB.centre, key);
        return;
    }

    const b2Vector2 p = (1.0f / b2Dot(e, e)) * (u * a + v * b);
    if (b2DistanceSquared(q, p) > radius * radius)
        return;
    b2Vector2 n(-e.y, e.x);
    if (b2Dot(n, q - a) < 0.0f)
        n = -n;
    key.kindA = b2FeatureFace;
    SetSinglePoint(manifold, b2ManifoldFaceA, b2NormalizedOrRaw(n), a, circleB.centre, key);
}
