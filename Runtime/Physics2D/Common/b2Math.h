#pragma once
#include <cmath>

// The solver's vector algebra: plain float records and free functions, kept inline because every
// narrow-phase routine runs on them.

// Lengths below this are treated as zero; normals shorter than it stay unnormalised.
constexpr float b2Epsilon = 1.1920929e-7f;
constexpr float b2EpsilonSquared = 1.4210855e-14f;
constexpr float b2LinearSlop = 0.005f;
constexpr float b2AngularSlop = 0.03490659f;
constexpr float b2Pi = 3.14159265359f;
constexpr float b2MaxFloat = 3.4028235e38f;

struct b2Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    b2Vector2() = default;
    constexpr b2Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    b2Vector2 operator-() const { return {-x, -y}; }
    b2Vector2& operator+=(b2Vector2 v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    b2Vector2& operator-=(b2Vector2 v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    b2Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
};

inline b2Vector2 operator+(b2Vector2 a, b2Vector2 b)
{
    return {a.x + b.x, a.y + b.y};
}
inline b2Vector2 operator-(b2Vector2 a, b2Vector2 b)
{
    return {a.x - b.x, a.y - b.y};
}
inline b2Vector2 operator*(float s, b2Vector2 v)
{
    return {s * v.x, s * v.y};
}
inline bool operator==(b2Vector2 a, b2Vector2 b)
{
    return a.x == b.x && a.y == b.y;
}

inline float b2Dot(b2Vector2 a, b2Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float b2Cross(b2Vector2 a, b2Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}
// The vector crossed with a scalar (an angular velocity's turn of a radius and its inverse).
inline b2Vector2 b2Cross(b2Vector2 a, float s)
{
    return {s * a.y, -s * a.x};
}
inline b2Vector2 b2Cross(float s, b2Vector2 a)
{
    return {-s * a.y, s * a.x};
}
inline float b2LengthSquared(b2Vector2 v)
{
    return b2Dot(v, v);
}
inline float b2Length(b2Vector2 v)
{
    return std::sqrt(b2Dot(v, v));
}
inline float b2DistanceSquared(b2Vector2 a, b2Vector2 b)
{
    return b2LengthSquared(b - a);
}
inline b2Vector2 b2Min(b2Vector2 a, b2Vector2 b)
{
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}
inline b2Vector2 b2Max(b2Vector2 a, b2Vector2 b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

// The unit vector of v, or v itself when it is too short to have a direction.
inline b2Vector2 b2NormalizedOrRaw(b2Vector2 v)
{
    const float length = b2Length(v);
    if (length < b2Epsilon)
        return v;
    return (1.0f / length) * v;
}

struct b2Rotation
{
    float s = 0.0f;
    float c = 1.0f;

    b2Rotation() = default;
    explicit b2Rotation(float angle) : s(std::sin(angle)), c(std::cos(angle)) {}
};

inline b2Vector2 b2Rotate(b2Rotation q, b2Vector2 v)
{
    return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y};
}
inline b2Vector2 b2InverseRotate(b2Rotation q, b2Vector2 v)
{
    return {q.c * v.x + q.s * v.y, -q.s * v.x + q.c * v.y};
}

struct b2Transform2
{
    b2Vector2 position;
    b2Rotation rotation;

    b2Transform2() = default;
    b2Transform2(b2Vector2 p, b2Rotation q) : position(p), rotation(q) {}
};

inline b2Vector2 b2Apply(const b2Transform2& t, b2Vector2 p)
{
    return b2Rotate(t.rotation, p) + t.position;
}
inline b2Vector2 b2ApplyInverse(const b2Transform2& t, b2Vector2 w)
{
    return b2InverseRotate(t.rotation, w - t.position);
}

struct b2Aabb
{
    b2Vector2 lower;
    b2Vector2 upper;
};

inline bool b2Contains(const b2Aabb& outer, const b2Aabb& inner)
{
    return outer.lower.x <= inner.lower.x && outer.lower.y <= inner.lower.y && inner.upper.x <= outer.upper.x &&
           inner.upper.y <= outer.upper.y;
}
inline bool b2Overlap(const b2Aabb& a, const b2Aabb& b)
{
    return !(b.lower.x > a.upper.x || b.lower.y > a.upper.y || a.lower.x > b.upper.x || a.lower.y > b.upper.y);
}
inline b2Aabb b2Union(const b2Aabb& a, const b2Aabb& b)
{
    return {b2Min(a.lower, b.lower), b2Max(a.upper, b.upper)};
}
inline float b2Perimeter(const b2Aabb& box)
{
    return 2.0f * ((box.upper.x - box.lower.x) + (box.upper.y - box.lower.y));
}
