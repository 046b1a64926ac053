#pragma once
#include <cstddef>
#include <type_traits>

// Four-component float vector, laid out as the managed and serialized Vector4f.
struct Vector4f
{
    float x;
    float y;
    float z;
    float w;

    Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    friend constexpr bool operator==(const Vector4f&, const Vector4f&) = default;
};

static_assert(std::is_standard_layout_v<Vector4f>);
static_assert(sizeof(Vector4f) == 16 && offsetof(Vector4f, y) == 4 && offsetof(Vector4f, z) == 8 &&
              offsetof(Vector4f, w) == 12);

inline constexpr Vector4f operator+(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline constexpr Vector4f operator-(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline constexpr Vector4f operator*(const Vector4f& v, float s)
{
    return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s);
}
inline constexpr float Dot(const Vector4f& a, const Vector4f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
