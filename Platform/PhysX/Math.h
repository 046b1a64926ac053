#pragma once
#include <cmath>
#include <cstdint>

namespace physx
{
// Value types of the layer: vectors, unit quaternions and rigid poses, all in float. A pose maps a point
// of its local frame to the parent frame as q·v + p.
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }

    float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec3 Multiply(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float MagnitudeSquared() const { return Dot(*this); }
    float Magnitude() const { return std::sqrt(MagnitudeSquared()); }
    Vec3 Abs() const { return {std::fabs(x), std::fabs(y), std::fabs(z)}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    // The unit vector along this one, or zero for a vector too short to have a direction.
    Vec3 GetNormalized() const
    {
        const float m = Magnitude();
        return m > 1e-20f ? *this * (1.0f / m) : Vec3();
    }
};

inline Vec3 operator*(float s, const Vec3& v)
{
    return v * s;
}
inline Vec3 Min(const Vec3& a, const Vec3& b)
{
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
inline Vec3 Max(const Vec3& a, const Vec3& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    static Quat FromAxisAngle(const Vec3& unitAxis, float angle)
    {
        const float s = std::sin(angle * 0.5f);
        return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(angle * 0.5f)};
    }

    Vec3 Imaginary() const { return {x, y, z}; }
    Quat operator*(const Quat& o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    Quat GetConjugate() const { return {-x, -y, -z, w}; }
    float MagnitudeSquared() const { return x * x + y * y + z * z + w * w; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
    bool IsUnit() const { return IsFinite() && std::fabs(MagnitudeSquared() - 1.0f) < 1e-4f; }
    Quat GetNormalized() const
    {
        const float m = std::sqrt(MagnitudeSquared());
        return m > 0.0f ? Quat(x / m, y / m, z / m, w / m) : Quat();
    }
    Vec3 Rotate(const Vec3& v) const
    {
        const Vec3 u = Imaginary();
        const Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
    Vec3 RotateInv(const Vec3& v) const { return GetConjugate().Rotate(v); }
    Vec3 GetBasisVector(int axis) const
    {
        Vec3 e;
        e[axis] = 1.0f;
        return Rotate(e);
    }
};

struct Transform
{
    Quat q;
    Vec3 p;

    constexpr Transform() = default;
    constexpr explicit Transform(const Vec3& position) : p(position) {}
    constexpr Transform(const Vec3& position, const Quat& rotation) : q(rotation), p(position) {}

    Vec3 TransformPoint(const Vec3& v) const { return q.Rotate(v) + p; }
    Vec3 TransformPointInv(const Vec3& v) const { return q.RotateInv(v - p); }
    Transform operator*(const Transform& local) const { return {TransformPoint(local.p), q * local.q}; }
    Transform GetInverse() const
    {
        const Quat inv = q.GetConjugate();
        return {inv.Rotate(-p), inv};
    }
    bool operator==(const Transform& o) const { return q == o.q && p == o.p; }
    bool IsValid() const { return p.IsFinite() && q.IsUnit(); }
};

// Row-major 3×3 matrix, used for world-space inverse inertia.
struct Mat33
{
    Vec3 row[3];

    static Mat33 FromQuat(const Quat& q)
    {
        Mat33 m;
        for (int c = 0; c < 3; ++c)
        {
            const Vec3 column = q.GetBasisVector(c);
            m.row[0][c] = column.x;
            m.row[1][c] = column.y;
            m.row[2][c] = column.z;
        }
        return m;
    }
    // R · diag(d) · Rᵀ for the rotation q.
    static Mat33 RotatedDiagonal(const Quat& q, const Vec3& d)
    {
        const Mat33 r = FromQuat(q);
        Mat33 m;
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                m.row[i][j] =
                    r.row[i].x * d.x * r.row[j].x + r.row[i].y * d.y * r.row[j].y + r.row[i].z * d.z * r.row[j].z;
        }
        return m;
    }
    Vec3 operator*(const Vec3& v) const { return {row[0].Dot(v), row[1].Dot(v), row[2].Dot(v)}; }
};
} // namespace physx
