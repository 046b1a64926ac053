#include "Platform/PhysX/ContactGeneration.h"

#include <cmath>

#include "Platform/PhysX/BoxBoxSeparation.h"

namespace physx
{
namespace
{
uint32_t SphereSphere(float ra, const Vec3& ca, float rb, const Vec3& cb, float contactDistance, ContactPoint* out)
{
    const Vec3 offset = ca - cb;
    const float distance = offset.Magnitude();
    const float separation = distance - ra - rb;
    if (separation > contactDistance)
        return 0;
    const Vec3 normal = distance > 1e-9f ? offset * (1.0f / distance) : Vec3(0.0f, 1.0f, 0.0f);
    out[0] = {cb + normal * rb, normal, separation};
    return 1;
}

// Sphere centre c against a box; the normal points from the box to the sphere, the point is on the box.
bool SphereBox(float radius, const Vec3& center, const Vec3& h, const Transform& pose, float contactDistance,
               ContactPoint& out)
{
    const Vec3 c = pose.TransformPointInv(center);
    const Vec3 nearest(std::fmax(-h.x, std::fmin(h.x, c.x)), std::fmax(-h.y, std::fmin(h.y, c.y)),
                       std::fmax(-h.z, std::fmin(h.z, c.z)));
    const Vec3 offset = c - nearest;
    const float length = offset.Magnitude();
    Vec3 normal, point = nearest;
    float separation;
    if (length > 1e-9f)
    {
        normal = offset * (1.0f / length);
        separation = length - radius;
    }
    else
    {
        int axis = 0;
        float depth = 1e30f;
        for (int i = 0; i < 3; ++i)
        {
            if (h[i] - std::fabs(c[i]) < depth)
            {
                depth = h[i] - std::fabs(c[i]);
                axis = i;
            }
        }
        normal[axis] = c[axis] < 0.0f ? -1.0f : 1.0f;
        point[axis] = normal[axis] * h[axis];
        separation = -depth - radius;
    }
    if (separation > contactDistance)
        return false;
    out = {pose.TransformPoint(point), pose.q.Rotate(normal), separation};
    return true;
}

struct Polygon
{
    Vec3 points[8];
    int count = 0;
};

// Keeps the part of the polygon where axis·x ≤ limit.
Polygon Clip(const Polygon& in, const Vec3& axis, float limit)
{
    Polygon out;
    for (int i = 0; i < in.count; ++i)
    {
        const Vec3& p = in.points[i];
        const Vec3& q = in.points[(i + 1) % in.count];
        const float dp = axis.Dot(p) - limit, dq = axis.Dot(q) - limit;
        if (dp <= 0.0f)
            out.points[out.count++] = p;
        if ((dp < 0.0f) != (dq < 0.0f) && dp != dq && out.count < 8)
        {
            const float t = dp / (dp - dq);
            if (t > 0.0f && t < 1.0f)
                out.points[out.count++] = p + (q - p) * t;
        }
    }
    return out;
}

// Keeps four of more points: the deepest, the one farthest from it, and the two that span the most area
// with those on either side.
uint32_t ReduceToFour(const ContactPoint* in, uint32_t count, const Vec3& normal, ContactPoint* out)
{
    if (count <= kMaxManifoldPoints)
    {
        for (uint32_t i = 0; i < count; ++i)
            out[i] = in[i];
        return count;
    }
    uint32_t first = 0;
    for (uint32_t i = 1; i < count; ++i)
        if (in[i].separation < in[first].separation)
            first = i;
    uint32_t second = first == 0 ? 1 : 0;
    for (uint32_t i = 0; i < count; ++i)
        if ((in[i].position - in[first].position).MagnitudeSquared() >
            (in[second].position - in[first].position).MagnitudeSquared())
            second = i;
    const Vec3 edge = in[second].position - in[first].position;
    uint32_t positive = count, negative = count;
    float most = 0.0f, least = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float area = edge.Cross(in[i].position - in[first].position).Dot(normal);
        if (area > most)
        {
            most = area;
            positive = i;
        }
        if (area < least)
        {
            least = area;
            negative = i;
        }
    }
    uint32_t n = 0;
    out[n++] = in[first];
    out[n++] = in[second];
    if (positive < count)
        out[n++] = in[positive];
    if (negative < count)
        out[n++] = in[negative];
    return n;
}

uint32_t FaceContacts(const OrientedBox& a, const OrientedBox& b, const BoxSeparation& s, float contactDistance,
                      ContactPoint* out)
{
    const bool referenceIsA = s.kind == BoxSeparation::kFaceA;
    const OrientedBox& reference = referenceIsA ? a : b;
    const OrientedBox& incident = referenceIsA ? b : a;
    // Out of the reference face, towards the incident box.
    const Vec3 faceNormal = referenceIsA ? -s.normal : s.normal;
    const int axis = s.axis;
    const Vec3 faceCenter = reference.center + faceNormal * reference.halfExtents[axis];

    int incidentAxis = 0;
    float mostOpposed = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = std::fabs(incident.axes[i].Dot(faceNormal));
        if (d > mostOpposed)
        {
            mostOpposed = d;
            incidentAxis = i;
        }
    }
    const float sign = incident.axes[incidentAxis].Dot(faceNormal) > 0.0f ? -1.0f : 1.0f;
    const Vec3 incidentCenter =
        incident.center + incident.axes[incidentAxis] * (sign * incident.halfExtents[incidentAxis]);
    const int u = (incidentAxis + 1) % 3, v = (incidentAxis + 2) % 3;
    const Vec3 eu = incident.axes[u] * incident.halfExtents[u], ev = incident.axes[v] * incident.halfExtents[v];
    Polygon polygon;
    polygon.count = 4;
    polygon.points[0] = incidentCenter + eu + ev;
    polygon.points[1] = incidentCenter - eu + ev;
    polygon.points[2] = incidentCenter - eu - ev;
    polygon.points[3] = incidentCenter + eu - ev;

    for (int side = 1; side <= 2; ++side)
    {
        const int k = (axis + side) % 3;
        const Vec3& sideAxis = reference.axes[k];
        const float offset = sideAxis.Dot(reference.center);
        polygon = Clip(polygon, sideAxis, offset + reference.halfExtents[k]);
        polygon = Clip(polygon, -sideAxis, -offset + reference.halfExtents[k]);
    }

    ContactPoint candidates[8];
    uint32_t count = 0;
    for (int i = 0; i < polygon.count; ++i)
    {
        const Vec3& p = polygon.points[i];
        const float separation = faceNormal.Dot(p - faceCenter);
        if (separation > contactDistance)
            continue;
        // The point on B: the incident point when B is incident, else its projection on B's face.
        const Vec3 position = referenceIsA ? p : p - faceNormal * separation;
        candidates[count++] = {position, s.normal, separation};
    }
    return ReduceToFour(candidates, count, s.normal, out);
}

// The edge of a box along an axis that lies furthest in a direction.
void SupportEdge(const OrientedBox& box, int axis, const Vec3& direction, Vec3& center)
{
    center = box.center;
    for (int k = 0; k < 3; ++k)
    {
        if (k == axis)
            continue;
        const float sign = box.axes[k].Dot(direction) > 0.0f ? 1.0f : -1.0f;
        center += box.axes[k] * (sign * box.halfExtents[k]);
    }
}

uint32_t EdgeContact(const OrientedBox& a, const OrientedBox& b, const BoxSeparation& s, ContactPoint* out)
{
    const int i = s.axis / 3, j = s.axis % 3;
    Vec3 pa, pb;
    SupportEdge(a, i, -s.normal, pa);
    SupportEdge(b, j, s.normal, pb);
    const Vec3& da = a.axes[i];
    const Vec3& db = b.axes[j];
    // Closest points of the two edge lines, each clamped to its edge.
    const Vec3 r = pa - pb;
    const float c = da.Dot(db), e = da.Dot(r), f = db.Dot(r);
    const float denominator = 1.0f - c * c;
    float tb = denominator > 1e-9f ? (f - c * e) / denominator : 0.0f;
    tb = std::fmax(-b.halfExtents[j], std::fmin(b.halfExtents[j], tb));
    out[0] = {pb + db * tb, s.normal, s.separation};
    return 1;
}
} // namespace

uint32_t GenerateContacts(const Geometry& a, const Transform& poseA, const Geometry& b, const Transform& poseB,
                          float contactDistance, ContactPoint (&points)[kMaxManifoldPoints])
{
    const GeometryType ta = a.GetType(), tb = b.GetType();
    if (ta == GeometryType::kSphere && tb == GeometryType::kSphere)
        return SphereSphere(a.Sphere().radius, poseA.p, b.Sphere().radius, poseB.p, contactDistance, points);
    if (ta == GeometryType::kSphere && tb == GeometryType::kBox)
        return SphereBox(a.Sphere().radius, poseA.p, b.Box().halfExtents, poseB, contactDistance, points[0]) ? 1 : 0;
    if (ta == GeometryType::kBox && tb == GeometryType::kSphere)
    {
        ContactPoint onBox;
        if (!SphereBox(b.Sphere().radius, poseB.p, a.Box().halfExtents, poseA, contactDistance, onBox))
            return 0;
        // Seen from the sphere: the normal turns round and the point moves to the sphere's surface.
        points[0] = {poseB.p - onBox.normal * b.Sphere().radius, -onBox.normal, onBox.separation};
        return 1;
    }
    if (ta == GeometryType::kBox && tb == GeometryType::kBox)
    {
        const OrientedBox boxA(a.Box().halfExtents, poseA), boxB(b.Box().halfExtents, poseB);
        const BoxSeparation s = FindBoxSeparation(boxA, boxB);
        if (s.separation > contactDistance)
            return 0;
        return s.kind == BoxSeparation::kEdges ? EdgeContact(boxA, boxB, s, points)
                                               : FaceContacts(boxA, boxB, s, contactDistance, points);
    }
    return 0;
}
} // namespace physx
