#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace
{
// A polygon axis must beat the other polygon's by this much to become the reference, so the choice
// does not flip between nearly equal axes from step to step.
constexpr float kReferenceAxisTolerance = 0.1f * b2LinearSlop;

// The side of polygon 1 along which polygon 2 lies farthest out, and that separation.
float MaxSeparationAxis(int* sideIndex, const b2PolygonShape& polygon1, const b2Transform2& xf1,
                        const b2PolygonShape& polygon2, const b2Transform2& xf2)
{
    *sideIndex = 0;
    float maxSeparation = -b2MaxFloat;
    for (int i = 0; i < polygon1.count; i++)
    {
        const b2Vector2 n = b2InverseRotate(xf2.rotation, b2Rotate(xf1.rotation, polygon1.normals[i]));
        const b2Vector2 v = b2ApplyInverse(xf2, b2Apply(xf1, polygon1.vertices[i]));
        float separation = b2MaxFloat;
        for (int j = 0; j < polygon2.count; j++)
            separation = std::fmin(separation, b2Dot(n, polygon2.vertices[j] - v));
        if (separation > maxSeparation)
        {
            maxSeparation = separation;
            *sideIndex = i;
        }
    }
    return maxSeparation;
}

// Polygon 2's side most nearly facing the reference side, in world coordinates.
void IncidentSide(b2ClippedVertex out[2], const b2PolygonShape& polygon1, const b2Transform2& xf1, int side1,
                  const b2PolygonShape& polygon2, const b2Transform2& xf2)
{
    const b2Vector2 normal1 = b2InverseRotate(xf2.rotation, b2Rotate(xf1.rotation, polygon1.normals[side1]));
    int index = 0;
    float minDot = b2MaxFloat;
    for (int i = 0; i < polygon2.count; i++)
    {
        const float dot = b2Dot(normal1, polygon2.normals[i]);
        if (dot <= minDot)
        {
            minDot = dot;
            index = i;
        }
    }
    const int next = index + 1 < polygon2.count ? index + 1 : 0;
    for (int k = 0; k < 2; k++)
    {
        const int vertex = k == 0 ? index : next;
        out[k].point = b2Apply(xf2, polygon2.vertices[vertex]);
        out[k].key.indexA = static_cast<uint8_t>(side1);
        out[k].key.indexB = static_cast<uint8_t>(vertex);
        out[k].key.kindA = b2FeatureFace;
        out[k].key.kindB = b2FeatureVertex;
    }
}

// The reference side both polygon routines clip against, in world coordinates.
struct ReferenceSide
{
    const b2PolygonShape* polygon1 = nullptr;
    const b2PolygonShape* polygon2 = nullptr;
    b2Transform2 xf1;
    b2Transform2 xf2;
    bool flip = false;
    int index1 = 0;
    int index2 = 0;
    b2Vector2 localNormal;
    b2Vector2 planePoint;
    b2Vector2 tangent;
    b2Vector2 normal;
    b2Vector2 v11;
    b2Vector2 v12;
    b2ClippedVertex incident[2];
};

// False when the polygons are apart by more than the radius along some side.
bool FindReferenceSide(ReferenceSide* ref, b2ContactManifold* manifold, const b2PolygonShape& polygonA,
                       const b2Transform2& xfA, const b2PolygonShape& polygonB, const b2Transform2& xfB, float radius)
{
    int sideA, sideB;
    const float separationA = MaxSeparationAxis(&sideA, polygonA, xfA, polygonB, xfB);
    if (separationA > radius)
        return false;
    const float separationB = MaxSeparationAxis(&sideB, polygonB, xfB, polygonA, xfA);
    if (separationB > radius)
        return false;

    ref->flip = separationB > separationA + kReferenceAxisTolerance;
    ref->polygon1 = ref->flip ? &polygonB : &polygonA;
    ref->polygon2 = ref->flip ? &polygonA : &polygonB;
    ref->xf1 = ref->flip ? xfB : xfA;
    ref->xf2 = ref->flip ? xfA : xfB;
    const int side1 = ref->flip ? sideB : sideA;
    manifold->kind = ref->flip ? b2ManifoldFaceB : b2ManifoldFaceA;
    IncidentSide(ref->incident, *ref->polygon1, ref->xf1, side1, *ref->polygon2, ref->xf2);

    ref->index1 = side1;
    ref->index2 = side1 + 1 < ref->polygon1->count ? side1 + 1 : 0;
    const b2Vector2 v11 = ref->polygon1->vertices[ref->index1];
    const b2Vector2 v12 = ref->polygon1->vertices[ref->index2];
    const b2Vector2 localTangent = b2NormalizedOrRaw(v12 - v11);
    ref->localNormal = {localTangent.y, -localTangent.x};
    ref->planePoint = 0.5f * (v11 + v12);
    ref->tangent = b2Rotate(ref->xf1.rotation, localTangent);
    ref->normal = {ref->tangent.y, -ref->tangent.x};
    ref->v11 = b2Apply(ref->xf1, v11);
    ref->v12 = b2Apply(ref->xf1, v12);
    return true;
}

// Clips the incident side to the reference side's extent widened by `margin`; false when fewer than
// two points remain.
bool ClipIncident(b2ClippedVertex clipped[2], const ReferenceSide& ref, float margin)
{
    b2ClippedVertex once[2];
    if (ClipSegmentBySide(once, ref.incident, -ref.tangent, -b2Dot(ref.tangent, ref.v11) + margin, ref.index1) < 2)
        return false;
    return ClipSegmentBySide(clipped, once, ref.tangent, b2Dot(ref.tangent, ref.v12) + margin, ref.index2) == 2;
}

// The clipped points within `radius` of the reference side become the manifold's points.
void KeepPointsNearTheSide(b2ContactManifold* manifold, const ReferenceSide& ref, const b2ClippedVertex clipped[2],
                           float radius)
{
    manifold->localNormal = ref.localNormal;
    manifold->localPoint = ref.planePoint;
    const float frontOffset = b2Dot(ref.normal, ref.v11);
    int count = 0;
    for (int i = 0; i < 2; i++)
    {
        if (b2Dot(ref.normal, clipped[i].point) - frontOffset > radius)
            continue;
        b2ContactManifoldPoint& point = manifold->points[count++];
        point.localPoint = b2ApplyInverse(ref.xf2, clipped[i].point);
        // Keys always name A's feature first, whichever polygon was the reference.
        point.key = ref.flip ? clipped[i].key.Swapped() : clipped[i].key;
    }
    manifold->pointCount = count;
}
} // namespace

int ClipSegmentBySide(b2ClippedVertex out[2], const b2ClippedVertex in[2], b2Vector2 normal, float offset,
                      int vertexIndexA)
{
    int count = 0;
    const float d0 = b2Dot(normal, in[0].point) - offset;
    const float d1 = b2Dot(normal, in[1].point) - offset;
    if (d0 <= 0.0f)
        out[count++] = in[0];
    if (d1 <= 0.0f)
        out[count++] = in[1];
    if (d0 * d1 < 0.0f)
    {
        b2ClippedVertex& crossing = out[count++];
        crossing.point = in[0].point + (d0 / (d0 - d1)) * (in[1].point - in[0].point);
        crossing.key.indexA = static_cast<uint8_t>(vertexIndexA);
        crossing.key.indexB = in[0].key.indexB;
        crossing.key.kindA = b2FeatureVertex;
        crossing.key.kindB = b2FeatureFace;
    }
    return count;
}

void ManifoldPolygonPolygon(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                            const b2PolygonShape& polygonB, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    const float radius = polygonA.radius + polygonB.radius;
    ReferenceSide ref;
    if (!FindReferenceSide(&ref, manifold, polygonA, xfA, polygonB, xfB, radius))
        return;
    b2ClippedVertex clipped[2];
    if (!ClipIncident(clipped, ref, radius))
        return;
    KeepPointsNearTheSide(manifold, ref, clipped, radius);
}

void ManifoldRoundedPolygons(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                             const b2PolygonShape& polygonB, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    const float radius = polygonA.radius + polygonB.radius;
    ReferenceSide ref;
    if (!FindReferenceSide(&ref, manifold, polygonA, xfA, polygonB, xfB, radius))
        return;

    // Clipped to the reference side's own extent: beyond its ends the rounding takes over.
    b2ClippedVertex clipped[2];
    if (ClipIncident(clipped, ref, 0.0f))
    {
        KeepPointsNearTheSide(manifold, ref, clipped, radius);
        if (manifold->pointCount > 0)
            return;
    }

    // The corner case: the nearest pair of ends meets as two discs.
    const b2Vector2 i0 = ref.incident[0].point;
    const b2Vector2 i1 = ref.incident[1].point;
    const float d0v11 = b2DistanceSquared(i0, ref.v11), d1v11 = b2DistanceSquared(i1, ref.v11);
    const float d0v12 = b2DistanceSquared(i0, ref.v12), d1v12 = b2DistanceSquared(i1, ref.v12);
    const float nearest11 = std::fmin(d0v11, d1v11);
    const float nearest12 = std::fmin(d0v12, d1v12);
    const bool useV11 = nearest11 < nearest12;
    const b2Vector2 reference = useV11 ? ref.v11 : ref.v12;
    if ((useV11 ? nearest11 : nearest12) > radius * radius)
    {
        manifold->pointCount = 0;
        return;
    }
    const b2Vector2 incident = (useV11 ? d0v11 < d1v11 : d0v12 < d1v12) ? i0 : i1;
    const b2Vector2 pointA = ref.flip ? incident : reference;
    const b2Vector2 pointB = ref.flip ? reference : incident;
    manifold->kind = b2ManifoldCircles;
    manifold->localNormal = {0, 0};
    manifold->localPoint = b2ApplyInverse(xfA, pointA);
    manifold->pointCount = 1;
    manifold->points[0].localPoint = b2ApplyInverse(xfB, pointB);
    manifold->points[0].key = b2FeatureKey();
}
