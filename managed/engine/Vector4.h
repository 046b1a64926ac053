#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.Vector4: four floats, passed by value; native code reads the same layout.
struct Vector4
{
    PRAVIX_VALUE_TYPE(Vector4)

    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(z, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(w, pravix::kFieldPublic, float) = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    // System.IndexOutOfRangeException for an index outside 0 to 3; a failed set writes nothing.
    float GetComponent(int32_t index) const;
    void SetComponent(int32_t index, float value);

    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2) ^ ShiftRight(FloatHash(z), 2) ^ ShiftRight(FloatHash(w), 1);
    }
    bool EqualsObject(pravix::Object* other) const;

    static constexpr float DotProduct(Vector4 a, Vector4 b)
    {
        return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
    }
    constexpr float GetSquaredLength() const { return SquaredLength(*this); }
    static constexpr float SquaredLength(Vector4 v) { return ((v.x * v.x + v.y * v.y) + v.z * v.z) + v.w * v.w; }
    static constexpr Vector4 ZeroVector() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }
    static constexpr Vector4 Sub(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
    static constexpr Vector4 MulScalar(Vector4 a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
    static constexpr Vector4 DivScalar(Vector4 a, float d) { return Vector4(a.x / d, a.y / d, a.z / d, a.w / d); }
    // Tolerant: squared distance below 9.9999994e-11; false for not-a-number, as NotEqual is.
    static constexpr bool Equal(Vector4 a, Vector4 b) { return SquaredLength(Sub(a, b)) < 9.9999994e-11f; }
    static constexpr bool NotEqual(Vector4 a, Vector4 b) { return SquaredLength(Sub(a, b)) >= 9.9999994e-11f; }
    static constexpr Vector4 FromVector2(Vector2 v) { return Vector4(v.x, v.y, 0.0f, 0.0f); }

    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Vector4> && sizeof(Vector4) == 16 && offsetof(Vector4, w) == 12);
} // namespace TessalyEngine
