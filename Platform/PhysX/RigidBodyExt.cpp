#include "Platform/PhysX/RigidBodyExt.h"

#include <cmath>

namespace physx
{
namespace
{
constexpr float kPi = 3.14159265f;

// Volume and the inertia per unit mass about the centre, along the shape's own axes.
bool UnitInertia(const Geometry& geometry, float& volume, Vec3& inertia)
{
    switch (geometry.GetType())
    {
    case GeometryType::kSphere:
    {
        const float r = geometry.Sphere().radius;
        volume = 4.0f / 3.0f * kPi * r * r * r;
        inertia = Vec3(1.0f, 1.0f, 1.0f) * (0.4f * r * r);
        return true;
    }
    case GeometryType::kBox:
    {
        const Vec3& h = geometry.Box().halfExtents;
        volume = 8.0f * h.x * h.y * h.z;
        inertia = Vec3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) * (1.0f / 3.0f);
        return true;
    }
    case GeometryType::kCapsule:
    {
        // A cylinder of half length h along x and two hemispheres of radius r, each part's share of the
        // mass by its volume.
        const float r = geometry.Capsule().radius, h = geometry.Capsule().halfHeight;
        const float cylinder = kPi * r * r * 2.0f * h, ends = 4.0f / 3.0f * kPi * r * r * r;
        volume = cylinder + ends;
        const float mc = cylinder / volume, me = ends / volume;
        const float axial = mc * r * r * 0.5f + me * 0.4f * r * r;
        const float across = mc * (r * r * 0.25f + h * h / 3.0f) + me * (0.4f * r * r + h * h + 0.75f * h * r);
        inertia = Vec3(axial, across, across);
        return true;
    }
    default:
        return false;
    }
}

struct Sym33
{
    float m[3][3] = {};
};

// Eigenvalues and eigenvectors (the columns of v) of a symmetric matrix by Jacobi rotations.
void Diagonalise(Sym33 a, Vec3& values, float (&v)[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            v[i][j] = i == j ? 1.0f : 0.0f;
    for (int sweep = 0; sweep < 24; ++sweep)
    {
        const float off = std::fabs(a.m[0][1]) + std::fabs(a.m[0][2]) + std::fabs(a.m[1][2]);
        if (off < 1e-12f)
            break;
        for (int p = 0; p < 2; ++p)
        {
            for (int q = p + 1; q < 3; ++q)
            {
                if (std::fabs(a.m[p][q]) < 1e-20f)
                    continue;
                const float theta = (a.m[q][q] - a.m[p][p]) / (2.0f * a.m[p][q]);
                const float t = (theta >= 0.0f ? 1.0f : -1.0f) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0f));
                const float c = 1.0f / std::sqrt(t * t + 1.0f), s = t * c;
                for (int k = 0; k < 3; ++k)
                {
                    const float akp = a.m[k][p], akq = a.m[k][q];
                    a.m[k][p] = c * akp - s * akq;
                    a.m[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k)
                {
                    const float apk = a.m[p][k], aqk = a.m[q][k];
                    a.m[p][k] = c * apk - s * aqk;
                    a.m[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k)
                {
                    const float vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    values = Vec3(a.m[0][0], a.m[1][1], a.m[2][2]);
}

Quat FromColumns(float (&v)[3][3])
{
    // A right-handed frame: the third axis is the cross of the first two.
    const Vec3 x(v[0][0], v[1][0], v[2][0]), y(v[0][1], v[1][1], v[2][1]);
    const Vec3 z = x.Cross(y);
    const float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quat((y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s);
    }
    else if (x.x > y.y && x.x > z.z)
    {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = Quat(0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s);
    }
    else if (y.y > z.z)
    {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = Quat((y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s);
    }
    else
    {
        const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = Quat((z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s);
    }
    return q.GetNormalized();
}
} // namespace

bool RigidBodyExt::SetMassAndUpdateInertia(RigidDynamic& body, float mass, const Vec3* center)
{
    body.SetMass(mass);
    if (!(mass > 0.0f))
        return false;
    struct ShapeMass
    {
        float volume;
        Vec3 inertia;
        Transform pose;
    };
    Vector<ShapeMass> pieces;
    float volume = 0.0f;
    Vec3 centroid;
    Shape* shapes[16];
    for (uint32_t start = 0; start < body.GetNbShapes(); start += 16)
    {
        const uint32_t n = body.GetShapes(shapes, 16, start);
        for (uint32_t i = 0; i < n; ++i)
        {
            ShapeMass piece;
            if (!(shapes[i]->GetFlags() & kSimulationShape) ||
                !UnitInertia(shapes[i]->GetGeometry(), piece.volume, piece.inertia))
                continue;
            piece.pose = shapes[i]->GetLocalPose();
            pieces.push_back(piece);
            volume += piece.volume;
            centroid += piece.pose.p * piece.volume;
        }
    }
    if (!(volume > 0.0f))
        return false;
    const Vec3 com = center ? *center : centroid * (1.0f / volume);
    Sym33 tensor;
    for (const ShapeMass& piece : pieces)
    {
        const float m = mass * piece.volume / volume;
        const Mat33 rotated = Mat33::RotatedDiagonal(piece.pose.q, piece.inertia * m);
        const Vec3 d = piece.pose.p - com;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                tensor.m[i][j] += rotated.row[i][j] + m * ((i == j ? d.MagnitudeSquared() : 0.0f) - d[i] * d[j]);
    }
    Vec3 principal;
    float axes[3][3];
    Diagonalise(tensor, principal, axes);
    body.SetCMassLocalPose(Transform(com, FromColumns(axes)));
    body.SetMassSpaceInertiaTensor(Max(principal, Vec3()));
    return true;
}
} // namespace physx
