#include "Platform/PhysX/BoxBoxSeparation.h"

#include <cmath>

namespace physx
{
OrientedBox::OrientedBox(const Vec3& halfExtents_, const Transform& pose) : center(pose.p), halfExtents(halfExtents_)
{
    for (int i = 0; i < 3; ++i)
        axes[i] = pose.q.GetBasisVector(i);
}

namespace
{
float Radius(const OrientedBox& box, const Vec3& axis)
{
    return box.halfExtents.x * std::fabs(box.axes[0].Dot(axis)) + box.halfExtents.y * std::fabs(box.axes[1].Dot(axis)) +
           box.halfExtents.z * std::fabs(box.axes[2].Dot(axis));
}

// Separation along a unit axis, and the normal from B to A along it.
float SeparationAlong(const OrientedBox& a, const OrientedBox& b, const Vec3& axis, Vec3& normal)
{
    const float distance = (b.center - a.center).Dot(axis);
    normal = distance > 0.0f ? -axis : axis;
    return std::fabs(distance) - Radius(a, axis) - Radius(b, axis);
}
} // namespace

BoxSeparation FindBoxSeparation(const OrientedBox& a, const OrientedBox& b)
{
    BoxSeparation faceA, faceB, edges;
    faceA.separation = faceB.separation = edges.separation = -1e30f;
    for (int i = 0; i < 3; ++i)
    {
        Vec3 normal;
        float s = SeparationAlong(a, b, a.axes[i], normal);
        if (s > faceA.separation)
            faceA = {BoxSeparation::kFaceA, i, normal, s};
        s = SeparationAlong(a, b, b.axes[i], normal);
        if (s > faceB.separation)
            faceB = {BoxSeparation::kFaceB, i, normal, s};
    }
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            const Vec3 cross = a.axes[i].Cross(b.axes[j]);
            const float length = cross.Magnitude();
            // Parallel edges give no axis of their own: a face axis covers them.
            if (length < 1e-5f)
                continue;
            Vec3 normal;
            const float s = SeparationAlong(a, b, cross * (1.0f / length), normal);
            if (s > edges.separation)
                edges = {BoxSeparation::kEdges, 3 * i + j, normal, s};
        }
    }
    const float scale = 0.005f * (a.halfExtents.Magnitude() + b.halfExtents.Magnitude());
    BoxSeparation best = faceA;
    if (faceB.separation > best.separation + 0.5f * scale)
        best = faceB;
    if (edges.separation > best.separation + scale)
        best = edges;
    return best;
}
} // namespace physx
