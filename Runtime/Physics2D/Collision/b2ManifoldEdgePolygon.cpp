#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace
{
// Everything happens in the edge's frame. The neighbour vertices bound the normals a polygon may be
// pushed along, so at a chain's joint it is never pushed sideways into the next segment.
class b2EdgePolygonCollider
{
public:
    void Collide(b2ContactManifold* manifold, const b2EdgeShape& edge, const b2Transform2& xfA,
                 const b2PolygonShape& polygon, const b2Transform2& xfB);

private:
    enum AxisKind
    {
        kUnknown,
        kEdgeAxis,
        kPolygonAxis,
    };
    struct Axis
    {
        AxisKind kind = kUnknown;
        int index = -1;
        float separation = -b2MaxFloat;
    };

    // The face the incident segment is clipped against, and that segment.
    struct Reference
    {
        b2ClippedVertex incident[2];
        int index1, index2;
        b2Vector2 v1, v2, normal;
    };

    void LoadInEdgeFrame(const b2EdgeShape& edge, const b2Transform2& xfA, const b2PolygonShape& polygon,
                         const b2Transform2& xfB);
    void ChooseNormalRange(const b2EdgeShape& edge, b2Vector2 centroid);
    Axis EdgeAxis() const;
    Axis PolygonAxis() const;
    Reference EdgeReference() const;
    Reference PolygonReference(int face) const;
    void ClipAndWrite(b2ContactManifold* manifold, const b2PolygonShape& polygon, const Reference& ref,
                      bool polygonPrimary) const;

    b2Transform2 m_Xf;
    b2Vector2 m_V1, m_V2;
    b2Vector2 m_Normal1;
    b2Vector2 m_Normal;
    b2Vector2 m_Lower, m_Upper;
    bool m_Front = false;
    float m_Radius = 0.0f;
    b2Vector2 m_Vertices[b2PolygonShape::kMaxVertices];
    b2Vector2 m_Normals[b2PolygonShape::kMaxVertices];
    int m_Count = 0;
};

void b2EdgePolygonCollider::ChooseNormalRange(const b2EdgeShape& edge, b2Vector2 centroid)
{
    const b2Vector2 edge1 = b2NormalizedOrRaw(m_V2 - m_V1);
    const b2Vector2 normal1(edge1.y, -edge1.x);
    const float offset1 = b2Dot(normal1, centroid - m_V1);
    b2Vector2 normal0, normal2;
    float offset0 = 0.0f, offset2 = 0.0f;
    bool convex1 = false, convex2 = false;
    if (edge.hasVertex0)
    {
        const b2Vector2 edge0 = b2NormalizedOrRaw(m_V1 - edge.vertex0);
        normal0 = {edge0.y, -edge0.x};
        convex1 = b2Cross(edge0, edge1) >= 0.0f;
        offset0 = b2Dot(normal0, centroid - edge.vertex0);
    }
    if (edge.hasVertex3)
    {
        const b2Vector2 edge2 = b2NormalizedOrRaw(edge.vertex3 - m_V2);
        normal2 = {edge2.y, -edge2.x};
        convex2 = b2Cross(edge1, edge2) > 0.0f;
        offset2 = b2Dot(normal2, centroid - m_V2);
    }
    m_Normal1 = normal1;

    // Each row: whether the polygon is in front, and the normal range in front and behind.
    struct Range
    {
        bool front;
        b2Vector2 frontLower, frontUpper, backLower, backUpper;
    };
    const bool o0 = offset0 >= 0.0f, o1 = offset1 >= 0.0f, o2 = offset2 >= 0.0f;
    Range range;
    if (edge.hasVertex0 && edge.hasVertex3)
    {
        if (convex1 && convex2)
            range = {o0 || o1 || o2, normal0, normal2, -normal1, -normal1};
        else if (convex1)
            range = {o0 || (o1 && o2), normal0, normal1, -normal2, -normal1};
        else if (convex2)
            range = {o2 || (o0 && o1), normal1, normal2, -normal1, -normal0};
        else
            range = {o0 && o1 && o2, normal1, normal1, -normal2, -normal0};
    }
    else if (edge.hasVertex0)
    {
        if (convex1)
            range = {o0 || o1, normal0, -normal1, normal1, -normal1};
        else
            range = {o0 && o1, normal1, -normal1, normal1, -normal0};
    }
    else if (edge.hasVertex3)
    {
        if (convex2)
            range = {o1 || o2, -normal1, normal2, -normal1, normal1};
        else
            range = {o1 && o2, -normal1, normal1, -normal2, normal1};
    }
    else
    {
        range = {o1, -normal1, -normal1, normal1, normal1};
    }
    m_Front = range.front;
    m_Normal = m_Front ? normal1 : -normal1;
    m_Lower = m_Front ? range.frontLower : range.backLower;
    m_Upper = m_Front ? range.frontUpper : range.backUpper;
}

b2EdgePolygonCollider::Axis b2EdgePolygonCollider::EdgeAxis() const
{
    Axis axis;
    axis.kind = kEdgeAxis;
    axis.index = m_Front ? 0 : 1;
    axis.separation = b2MaxFloat;
    for (int i = 0; i < m_Count; i++)
        axis.separation = std::fmin(axis.separation, b2Dot(m_Normal, m_Vertices[i] - m_V1));
    return axis;
}

b2EdgePolygonCollider::Axis b2EdgePolygonCollider::PolygonAxis() const
{
    Axis best;
    const b2Vector2 perp(-m_Normal.y, m_Normal.x);
    for (int i = 0; i < m_Count; i++)
    {
        const b2Vector2 n = -m_Normals[i];
        const float s = std::fmin(b2Dot(n, m_Vertices[i] - m_V1), b2Dot(n, m_Vertices[i] - m_V2));
        if (s > m_Radius)
        {
            best = {kPolygonAxis, i, s};
            return best;
        }
        // Normals outside the allowed range by more than the angular slop cannot be the axis.
        const b2Vector2 bound = b2Dot(n, perp) >= 0.0f ? m_Upper : m_Lower;
        if (b2Dot(n - bound, m_Normal) < -b2AngularSlop)
            continue;
        if (s > best.separation)
            best = {kPolygonAxis, i, s};
    }
    return best;
}

void b2EdgePolygonCollider::LoadInEdgeFrame(const b2EdgeShape& edge, const b2Transform2& xfA,
                                            const b2PolygonShape& polygon, const b2Transform2& xfB)
{
    // B's frame expressed in A's.
    m_Xf.rotation.s = xfA.rotation.c * xfB.rotation.s - xfA.rotation.s * xfB.rotation.c;
    m_Xf.rotation.c = xfA.rotation.c * xfB.rotation.c + xfA.rotation.s * xfB.rotation.s;
    m_Xf.position = b2InverseRotate(xfA.rotation, xfB.position - xfA.position);

    m_V1 = edge.vertex1;
    m_V2 = edge.vertex2;
    m_Count = polygon.count;
    for (int i = 0; i < m_Count; i++)
    {
        m_Vertices[i] = b2Apply(m_Xf, polygon.vertices[i]);
        m_Normals[i] = b2Rotate(m_Xf.rotation, polygon.normals[i]);
    }
    m_Radius = edge.radius + polygon.radius;
}

// The edge is the reference face; the incident segment is the polygon's face most against the normal.
b2EdgePolygonCollider::Reference b2EdgePolygonCollider::EdgeReference() const
{
    Reference ref;
    int best = 0;
    float bestDot = b2MaxFloat;
    for (int i = 0; i < m_Count; i++)
    {
        const float dot = b2Dot(m_Normal, m_Normals[i]);
        if (dot < bestDot)
        {
            bestDot = dot;
            best = i;
        }
    }
    const int next = best + 1 < m_Count ? best + 1 : 0;
    for (int k = 0; k < 2; k++)
    {
        const int vertex = k == 0 ? best : next;
        ref.incident[k].point = m_Vertices[vertex];
        ref.incident[k].key.indexA = 0;
        ref.incident[k].key.indexB = static_cast<uint8_t>(vertex);
        ref.incident[k].key.kindA = b2FeatureFace;
        ref.incident[k].key.kindB = b2FeatureVertex;
    }
    ref.index1 = m_Front ? 0 : 1;
    ref.index2 = m_Front ? 1 : 0;
    ref.v1 = m_Front ? m_V1 : m_V2;
    ref.v2 = m_Front ? m_V2 : m_V1;
    ref.normal = m_Front ? m_Normal1 : -m_Normal1;
    return ref;
}

// The polygon's face is the reference; the edge is the incident segment.
b2EdgePolygonCollider::Reference b2EdgePolygonCollider::PolygonReference(int face) const
{
    Reference ref;
    for (int k = 0; k < 2; k++)
    {
        ref.incident[k].point = k == 0 ? m_V1 : m_V2;
        ref.incident[k].key.indexA = 0;
        ref.incident[k].key.indexB = static_cast<uint8_t>(face);
        ref.incident[k].key.kindA = b2FeatureVertex;
        ref.incident[k].key.kindB = b2FeatureFace;
    }
    ref.index1 = face;
    ref.index2 = face + 1 < m_Count ? face + 1 : 0;
    ref.v1 = m_Vertices[ref.index1];
    ref.v2 = m_Vertices[ref.index2];
    ref.normal = m_Normals[ref.index1];
    return ref;
}

void b2EdgePolygonCollider::ClipAndWrite(b2ContactManifold* manifold, const b2PolygonShape& polygon,
                                         const Reference& ref, bool polygonPrimary) const
{
    const b2Vector2 sideNormal1(ref.normal.y, -ref.normal.x);
    const b2Vector2 sideNormal2 = -sideNormal1;
    b2ClippedVertex once[2], clipped[2];
    if (ClipSegmentBySide(once, ref.incident, sideNormal1, b2Dot(sideNormal1, ref.v1), ref.index1) < 2)
        return;
    if (ClipSegmentBySide(clipped, once, sideNormal2, b2Dot(sideNormal2, ref.v2), ref.index2) < 2)
        return;

    if (polygonPrimary)
    {
        manifold->localNormal = polygon.normals[ref.index1];
        manifold->localPoint = polygon.vertices[ref.index1];
    }
    else
    {
        manifold->localNormal = ref.normal;
        manifold->localPoint = ref.v1;
    }
    int count = 0;
    for (int i = 0; i < 2; i++)
    {
        if (b2Dot(ref.normal, clipped[i].point - ref.v1) > m_Radius)
            continue;
        b2ContactManifoldPoint& point = manifold->points[count++];
        if (polygonPrimary)
        {
            point.localPoint = clipped[i].point;
            point.key = clipped[i].key.Swapped();
        }
        else
        {
            point.localPoint = b2ApplyInverse(m_Xf, clipped[i].point);
            point.key = clipped[i].key;
        }
    }
    manifold->pointCount = count;
}

void b2EdgePolygonCollider::Collide(b2ContactManifold* manifold, const b2EdgeShape& edge, const b2Transform2& xfA,
                                    const b2PolygonShape& polygon, const b2Transform2& xfB)
{
    manifold->pointCount = 0;
    LoadInEdgeFrame(edge, xfA, polygon, xfB);
    ChooseNormalRange(edge, b2Apply(m_Xf, polygon.centroid));

    const Axis edgeAxis = EdgeAxis();
    if (edgeAxis.separation > m_Radius)
        return;
    const Axis polygonAxis = PolygonAxis();
    if (polygonAxis.kind != kUnknown && polygonAxis.separation > m_Radius)
        return;
    // The edge axis is kept unless the polygon's is clearly better, for coherence between steps.
    const bool polygonPrimary =
        polygonAxis.kind != kUnknown && polygonAxis.separation > 0.98f * edgeAxis.separation + 0.001f;
    manifold->kind = polygonPrimary ? b2ManifoldFaceB : b2ManifoldFaceA;
    const Reference ref = polygonPrimary ? PolygonReference(polygonAxis.index) : EdgeReference();
    ClipAndWrite(manifold, polygon, ref, polygonPrimary);
}
} // namespace

void ManifoldEdgePolygon(b2ContactManifold* manifold, const b2EdgeShape& edgeA, const b2Transform2& xfA,
                         const b2PolygonShape& polygonB, const b2Transform2& xfB)
{
    b2EdgePolygonCollider collider;
    collider.Collide(manifold, edgeA, xfA, polygonB, xfB);
}
