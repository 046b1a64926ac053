#include "Platform/PhysX/GeometryQuery.h"

#include <cmath>

#include "Platform/PhysX/BoxBoxSeparation.h"
#include "Platform/PhysX/ConvexMesh.h"
#include "Platform/PhysX/HeightField.h"
#include "Platform/PhysX/TriangleMesh.h"

namespace physx
{
namespace
{
Bounds3 TransformedBounds(const Bounds3& local, const Vec3& scale, const Transform& pose)
{
    Bounds3 world;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3 v((corner & 1) ? local.maximum.x : local.minimum.x, (corner & 2) ? local.maximum.y : local.minimum.y,
                     (corner & 4) ? local.maximum.z : local.minimum.z);
        world.Include(pose.TransformPoint(v.Multiply(scale)));
    }
    return world;
}

Vec3 BoxWorldExtents(const Vec3& halfExtents, const Quat& q)
{
    Vec3 extents;
    for (int i = 0; i < 3; ++i)
        extents += q.GetBasisVector(i).Abs() * halfExtents[i];
    return extents;
}

// The point of the box nearest to a point given in the box's frame.
Vec3 ClampToBox(const Vec3& local, const Vec3& h)
{
    return {std::fmax(-h.x, std::fmin(h.x, local.x)), std::fmax(-h.y, std::fmin(h.y, local.y)),
            std::fmax(-h.z, std::fmin(h.z, local.z))};
}

// Entry of a ray into a sphere that does not hold its origin, as a distance along the ray.
bool RayEntersSphere(const Vec3& origin, const Vec3& direction, const Vec3& center, float radius, float& t)
{
    const Vec3 oc = origin - center;
    const float b = oc.Dot(direction);
    const float c = oc.MagnitudeSquared() - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

// Entry of a ray into an infinite cylinder about one box axis through a point of the box's frame, where
// the entry lies within the axis's half extent.
bool RayEntersEdge(const Vec3& origin, const Vec3& direction, const Vec3& edgePoint, int axis, float halfLength,
                   float radius, float& t)
{
    Vec3 o = origin - edgePoint, d = direction;
    o[axis] = 0.0f;
    d[axis] = 0.0f;
    const float a = d.MagnitudeSquared();
    if (a < 1e-12f)
        return false;
    const float b = o.Dot(d);
    const float c = o.MagnitudeSquared() - radius * radius;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f)
        return false;
    t = (-b - std::sqrt(discriminant)) / a;
    const float along = origin[axis] + t * direction[axis];
    return t >= 0.0f && std::fabs(along) <= halfLength;
}

// A sphere of the given radius moving from origin, in the box's frame, that does not touch it at first.
bool SweepSphereBoxLocal(const Vec3& origin, const Vec3& direction, float radius, const Vec3& h, float& best)
{
    best = 1e30f;
    float t;
    for (int i = 0; i < 3; ++i)
    {
        for (float side : {-1.0f, 1.0f})
        {
            if (direction[i] * side >= 0.0f)
                continue;
            t = (side * (h[i] + radius) - origin[i]) / direction[i];
            if (t < 0.0f || t >= best)
                continue;
            const Vec3 at = origin + direction * t;
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            if (std::fabs(at[j]) <= h[j] && std::fabs(at[k]) <= h[k])
                best = t;
        }
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner)
        {
            Vec3 edgePoint;
            edgePoint[j] = (corner & 1) ? h[j] : -h[j];
            edgePoint[k] = (corner & 2) ? h[k] : -h[k];
            if (RayEntersEdge(origin, direction, edgePoint, axis, h[axis], radius, t) && t < best)
                best = t;
        }
    }
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3 point((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
        if (RayEntersSphere(origin, direction, point, radius, t) && t < best)
            best = t;
    }
    return best < 1e30f;
}

// Where a sphere centred at c (box frame) overlapping the box is deepest, and the direction out of it.
void BoxPenetration(const Vec3& c, const Vec3& h, float radius, Vec3& position, Vec3& normal, float& distance)
{
    const Vec3 nearest = ClampToBox(c, h);
    const Vec3 offset = c - nearest;
    const float length = offset.Magnitude();
    if (length > 0.0f)
    {
        position = nearest;
        normal = offset * (1.0f / length);
        distance = length - radius;
        return;
    }
    int axis = 0;
    float depth = 1e30f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = h[i] - std::fabs(c[i]);
        if (d < depth)
        {
            depth = d;
            axis = i;
        }
    }
    normal = Vec3();
    normal[axis] = c[axis] < 0.0f ? -1.0f : 1.0f;
    position = c;
    position[axis] = normal[axis] * h[axis];
    distance = -depth - radius;
}
} // namespace

Bounds3 GeometryQuery::GetWorldBounds(const Geometry& geometry, const Transform& pose, float inflation)
{
    Bounds3 bounds;
    switch (geometry.GetType())
    {
    case GeometryType::kSphere:
    {
        const float r = geometry.Sphere().radius;
        bounds = Bounds3::CenterExtents(pose.p, Vec3(r, r, r));
        break;
    }
    case GeometryType::kBox:
        bounds = Bounds3::CenterExtents(pose.p, BoxWorldExtents(geometry.Box().halfExtents, pose.q));
        break;
    case GeometryType::kCapsule:
    {
        const CapsuleGeometry& c = geometry.Capsule();
        const Vec3 extents = pose.q.GetBasisVector(0).Abs() * c.halfHeight + Vec3(c.radius, c.radius, c.radius);
        bounds = Bounds3::CenterExtents(pose.p, extents);
        break;
    }
    case GeometryType::kConvexMesh:
        bounds = TransformedBounds(geometry.Convex().convexMesh->GetLocalBounds(), geometry.Convex().scale, pose);
        break;
    case GeometryType::kTriangleMesh:
        bounds =
            TransformedBounds(geometry.Triangles().triangleMesh->GetLocalBounds(), geometry.Triangles().scale, pose);
        break;
    case GeometryType::kHeightField:
    {
        const HeightFieldGeometry& g = geometry.HeightFieldData();
        const HeightField& field = *g.heightField;
        Bounds3 local;
        local.Include(Vec3(0.0f, field.GetMinHeight() * g.heightScale, 0.0f));
        local.Include(Vec3((field.GetNbRows() - 1) * g.rowScale, field.GetMaxHeight() * g.heightScale,
                           (field.GetNbColumns() - 1) * g.columnScale));
        bounds = TransformedBounds(local, Vec3(1.0f, 1.0f, 1.0f), pose);
        break;
    }
    }
    if (inflation != 1.0f)
        bounds = Bounds3::CenterExtents(bounds.GetCenter(), bounds.GetExtents() * inflation);
    return bounds;
}

bool GeometryQuery::Raycast(const Vec3& origin, const Vec3& unitDirection, float maxDistance, const Geometry& geometry,
                            const Transform& pose, GeometryHit& hit)
{
    if (geometry.GetType() == GeometryType::kSphere)
    {
        const float r = geometry.Sphere().radius;
        if ((origin - pose.p).MagnitudeSquared() <= r * r)
        {
            hit = {origin, -unitDirection, 0.0f};
            return true;
        }
        float t;
        if (!RayEntersSphere(origin, unitDirection, pose.p, r, t) || t > maxDistance)
            return false;
        hit.position = origin + unitDirection * t;
        hit.normal = (hit.position - pose.p).GetNormalized();
        hit.distance = t;
        return true;
    }
    if (geometry.GetType() != GeometryType::kBox)
        return false;
    const Vec3& h = geometry.Box().halfExtents;
    const Vec3 o = pose.TransformPointInv(origin);
    const Vec3 d = pose.q.RotateInv(unitDirection);
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
    {
        hit = {origin, -unitDirection, 0.0f};
        return true;
    }
    float enter = -1e30f, leave = 1e30f;
    Vec3 normal;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(d[i]) < 1e-12f)
        {
            if (std::fabs(o[i]) > h[i])
                return false;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter)
        {
            enter = t0;
            normal = Vec3();
            normal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::fmin(leave, t1);
    }
    if (enter > leave || enter < 0.0f || enter > maxDistance)
        return false;
    hit.distance = enter;
    hit.position = origin + unitDirection * enter;
    hit.normal = pose.q.Rotate(normal);
    return true;
}

bool GeometryQuery::Overlap(const Geometry& a, const Transform& poseA, const Geometry& b, const Transform& poseB)
{
    const GeometryType ta = a.GetType(), tb = b.GetType();
    if (ta == GeometryType::kSphere && tb == GeometryType::kSphere)
    {
        const float r = a.Sphere().radius + b.Sphere().radius;
        return (poseA.p - poseB.p).MagnitudeSquared() <= r * r;
    }
    if (ta == GeometryType::kSphere && tb == GeometryType::kBox)
    {
        const Vec3 c = poseB.TransformPointInv(poseA.p);
        return (c - ClampToBox(c, b.Box().halfExtents)).MagnitudeSquared() <= a.Sphere().radius * a.Sphere().radius;
    }
    if (ta == GeometryType::kBox && tb == GeometryType::kSphere)
        return Overlap(b, poseB, a, poseA);
    if (ta == GeometryType::kBox && tb == GeometryType::kBox)
        return FindBoxSeparation(OrientedBox(a.Box().halfExtents, poseA), OrientedBox(b.Box().halfExtents, poseB))
                   .separation <= 0.0f;
    return false;
}

bool GeometryQuery::SweepSphere(float radius, const Vec3& start, const Vec3& unitDirection, float maxDistance,
                                const Geometry& geometry, const Transform& pose, bool reportDepth, GeometryHit& hit)
{
    if (geometry.GetType() == GeometryType::kSphere)
    {
        const float r = geometry.Sphere().radius;
        const float sum = r + radius;
        const Vec3 offset = start - pose.p;
        if (offset.MagnitudeSquared() <= sum * sum)
        {
            if (!reportDepth)
            {
                hit = {start, -unitDirection, 0.0f};
                return true;
            }
            const float length = offset.Magnitude();
            hit.normal = length > 0.0f ? offset * (1.0f / length) : Vec3(0.0f, 1.0f, 0.0f);
            hit.position = pose.p + hit.normal * r;
            hit.distance = length - sum;
            return true;
        }
        float t;
        if (!RayEntersSphere(start, unitDirection, pose.p, sum, t) || t > maxDistance)
            return false;
        hit.normal = (start + unitDirection * t - pose.p) * (1.0f / sum);
        hit.position = pose.p + hit.normal * r;
        hit.distance = t;
        return true;
    }
    if (geometry.GetType() != GeometryType::kBox)
        return false;
    const Vec3& h = geometry.Box().halfExtents;
    const Vec3 c = pose.TransformPointInv(start);
    const Vec3 d = pose.q.RotateInv(unitDirection);
    Vec3 position, normal;
    float distance;
    BoxPenetration(c, h, radius, position, normal, distance);
    if (distance <= 0.0f)
    {
        if (reportDepth)
            hit = {pose.TransformPoint(position), pose.q.Rotate(normal), distance};
        else
            hit = {start, -unitDirection, 0.0f};
        return true;
    }
    float t;
    if (!SweepSphereBoxLocal(c, d, radius, h, t) || t > maxDistance)
        return false;
    const Vec3 center = c + d * t;
    const Vec3 nearest = ClampToBox(center, h);
    hit.position = pose.TransformPoint(nearest);
    hit.normal = pose.q.Rotate((center - nearest).GetNormalized());
    hit.distance = t;
    return true;
}
} // namespace physx
