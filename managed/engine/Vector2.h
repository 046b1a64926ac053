#pragma once
// The compiler's square root and arc cosine (what <cmath> calls for a float): every script includes this
// header, and <cmath> would cost each of them some twenty thousand lines.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/ValueTypeSupport.h"

namespace TessalyEngine
{
struct Vector3;

// TessalyEngine.Vector2: two floats, passed by value; native code reads the same layout.
struct Vector2
{
    PRAVIX_VALUE_TYPE(Vector2)

    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}

    // System.IndexOutOfRangeException for an index other than 0 and 1; a failed set writes nothing.
    float GetComponent(int32_t index) const;
    void SetComponent(int32_t index, float value);

    static Vector2 Interpolate(Vector2 a, Vector2 b, float t)
    {
        t = Mathf::ClampUnit(t);
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static constexpr Vector2 MultiplyComponents(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }

    // A vector of length 1e-5 or less, or not a number, becomes zero.
    void NormaliseInPlace()
    {
        const float length = GetLength();
        if (length > 1e-5f)
        {
            x = x / length;
            y = y / length;
        }
        else
        {
            x = 0.0f;
            y = 0.0f;
        }
    }
    Vector2 GetNormalised() const
    {
        Vector2 copy = *this;
        copy.NormaliseInPlace();
        return copy;
    }

    pravix::String* ToString() const;
    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2);
    }
    // Exact: only a boxed Vector2 with equal components (not-a-number equal to itself).
    bool EqualsObject(pravix::Object* other) const;

    static constexpr float DotProduct(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    float GetLength() const { return __builtin_sqrtf(x * x + y * y); }
    constexpr float GetSquaredLength() const { return x * x + y * y; }
    constexpr float SquaredLength() const { return x * x + y * y; }
    // Unsigned, in degrees; 90 when either vector is (near) zero.
    static float AngleBetween(Vector2 from, Vector2 to)
    {
        const float dot = Mathf::ClampRange(DotProduct(from.GetNormalised(), to.GetNormalised()), -1.0f, 1.0f);
        return __builtin_acosf(dot) * 57.29578f;
    }

    static constexpr Vector2 Add(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
    static constexpr Vector2 Sub(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
    static constexpr Vector2 Negate(Vector2 a) { return Vector2(-a.x, -a.y); }
    static constexpr Vector2 MulScalar(Vector2 a, float d) { return Vector2(a.x * d, a.y * d); }
    static constexpr Vector2 MulScalar(float d, Vector2 a) { return Vector2(d * a.x, d * a.y); }
    static constexpr Vector2 DivScalar(Vector2 a, float d) { return Vector2(a.x / d, a.y / d); }
    // Tolerant: squared distance below 9.9999994e-11; false for not-a-number, as NotEqual is.
    static constexpr bool Equal(Vector2 a, Vector2 b) { return SquaredLength(Sub(a, b)) < 9.9999994e-11f; }
    static constexpr bool NotEqual(Vector2 a, Vector2 b) { return SquaredLength(Sub(a, b)) >= 9.9999994e-11f; }

    // z dropped.
    static Vector2 FromVector3(const Vector3& v);

    static constexpr Vector2 ZeroVector() { return Vector2(0.0f, 0.0f); }
    static constexpr Vector2 OneVector() { return Vector2(1.0f, 1.0f); }
    static constexpr Vector2 UpAxis() { return Vector2(0.0f, 1.0f); }
    static constexpr Vector2 RightAxis() { return Vector2(1.0f, 0.0f); }

private:
    static constexpr float SquaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }
};

static_assert(std::is_standard_layout_v<Vector2> && sizeof(Vector2) == 8 && offsetof(Vector2, y) == 4);
} // namespace TessalyEngine
