#pragma once
// The compiler's square root and arc cosine (what <cmath> calls for a float): every script includes this
// header, and <cmath> would cost each of them some twenty thousand lines.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.Vector3: three floats, passed by value; native code reads the same layout.
struct Vector3
{
    PRAVIX_VALUE_TYPE(Vector3)

    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(z, pravix::kFieldPublic, float) = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}

    static Vector3 Interpolate(Vector3 a, Vector3 b, float t)
    {
        t = Mathf::ClampUnit(t);
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    // Moves at most maxDelta towards target; lands on target exactly when that is closer.
    static Vector3 StepTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        const Vector3 d = Sub(target, current);
        const float length = Length(d);
        if (length <= maxDelta || length == 0.0f)
            return target;
        return Vector3(current.x + (d.x / length) * maxDelta, current.y + (d.y / length) * maxDelta,
                       current.z + (d.z / length) * maxDelta);
    }

    // System.IndexOutOfRangeException for an index outside 0 to 2; a failed set writes nothing.
    float GetComponent(int32_t index) const;
    void SetComponent(int32_t index, float value);

    static constexpr Vector3 MulComponents(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    void MulComponentsInPlace(Vector3 s)
    {
        x = x * s.x;
        y = y * s.y;
        z = z * s.z;
    }
    static constexpr Vector3 CrossProduct(Vector3 a, Vector3 b)
    {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2) ^ ShiftRight(FloatHash(z), 2);
    }
    bool EqualsObject(pravix::Object* other) const;

    // A vector of length 1e-5 or less, or not a number, becomes zero.
    static Vector3 Normalise(Vector3 v)
    {
        const float length = Length(v);
        if (length > 1e-5f)
            return Vector3(v.x / length, v.y / length, v.z / length);
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    void NormaliseInPlace() { *this = Normalise(*this); }
    Vector3 GetNormalised() const { return Normalise(*this); }

    static constexpr float DotProduct(Vector3 a, Vector3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
    static float DistanceBetween(Vector3 a, Vector3 b) { return Length(Sub(a, b)); }
    static float Length(Vector3 v) { return __builtin_sqrtf((v.x * v.x + v.y * v.y) + v.z * v.z); }
    float GetLength() const { return Length(*this); }
    static constexpr float SquaredLength(Vector3 v) { return (v.x * v.x + v.y * v.y) + v.z * v.z; }
    constexpr float GetSquaredLength() const { return SquaredLength(*this); }
    static constexpr Vector3 ComponentMin(Vector3 a, Vector3 b)
    {
        return Vector3(Mathf::MinOf(a.x, b.x), Mathf::MinOf(a.y, b.y), Mathf::MinOf(a.z, b.z));
    }
    static constexpr Vector3 ComponentMax(Vector3 a, Vector3 b)
    {
        return Vector3(Mathf::MaxOf(a.x, b.x), Mathf::MaxOf(a.y, b.y), Mathf::MaxOf(a.z, b.z));
    }

    static constexpr Vector3 ZeroVector() { return Vector3(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3 OneVector() { return Vector3(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3 ForwardAxis() { return Vector3(0.0f, 0.0f, 1.0f); }
    static constexpr Vector3 BackAxis() { return Vector3(0.0f, 0.0f, -1.0f); }
    static constexpr Vector3 UpAxis() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 DownAxis() { return Vector3(0.0f, -1.0f, 0.0f); }
    static constexpr Vector3 LeftAxis() { return Vector3(-1.0f, 0.0f, 0.0f); }
    static constexpr Vector3 RightAxis() { return Vector3(1.0f, 0.0f, 0.0f); }

    static constexpr Vector3 Add(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
    static constexpr Vector3 Sub(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
    static constexpr Vector3 Negate(Vector3 a) { return Vector3(-a.x, -a.y, -a.z); }
    static constexpr Vector3 MulScalar(Vector3 a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
    static constexpr Vector3 MulScalar(float d, Vector3 a) { return Vector3(d * a.x, d * a.y, d * a.z); }
    static constexpr Vector3 DivScalar(Vector3 a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
    // Tolerant: squared distance below 9.9999994e-11; false for not-a-number, as NotEqual is.
    static constexpr bool Equal(Vector3 a, Vector3 b) { return SquaredLength(Sub(a, b)) < 9.9999994e-11f; }
    static constexpr bool NotEqual(Vector3 a, Vector3 b) { return SquaredLength(Sub(a, b)) >= 9.9999994e-11f; }

    // The implicit conversion declared with Vector2: z = 0.
    static constexpr Vector3 FromVector2(Vector2 v) { return Vector3(v.x, v.y, 0.0f); }

    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Vector3> && sizeof(Vector3) == 12 && offsetof(Vector3, y) == 4 &&
              offsetof(Vector3, z) == 8);

inline Vector2 Vector2::FromVector3(const Vector3& v)
{
    return Vector2(v.x, v.y);
}
} // namespace TessalyEngine
