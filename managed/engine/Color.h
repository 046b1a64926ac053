#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.Color: four floats r, g, b, a, stored unclamped; native code reads the same layout.
struct Color
{
    PRAVIX_VALUE_TYPE(Color)

    PRAVIX_FIELD(r, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(g, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(b, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(a, pravix::kFieldPublic, float) = 0.0f;

    constexpr Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    constexpr Color(float inR, float inG, float inB) : r(inR), g(inG), b(inB), a(1.0f) {}

    pravix::String* ToString() const;
    int32_t GetHashCode() const { return ToVector4(*this).GetHashCode(); }
    bool EqualsObject(pravix::Object* other) const;

    // Alpha takes part in the arithmetic like the other components.
    static constexpr Color Add(Color x, Color y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
    static constexpr Color MulComponents(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
    static constexpr Color MulScalar(Color c, float s) { return Color(c.r * s, c.g * s, c.b * s, c.a * s); }
    // Tolerant, as Vector4's; NotEqual is its negation, so true when a component is not a number.
    static constexpr bool Equal(Color x, Color y) { return Vector4::Equal(ToVector4(x), ToVector4(y)); }
    static constexpr bool NotEqual(Color x, Color y) { return !Equal(x, y); }
    static constexpr Color Interpolate(Color x, Color y, float t)
    {
        t = Mathf::ClampUnit(t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }

    constexpr float GetGrayscale() const { return (r * 0.299f + g * 0.587f) + b * 0.114f; }
    // Through the colour-space internal calls; alpha unchanged.
    Color GetLinear() const;
    Color GetGamma() const;
    constexpr float GetMaxComponent() const { return Mathf::MaxOf(Mathf::MaxOf(r, g), b); }
    static constexpr Vector4 ToVector4(Color c) { return Vector4(c.r, c.g, c.b, c.a); }

    static constexpr Color Red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color Green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color Blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color White() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color Black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color Yellow() { return Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }
    static constexpr Color Cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color Magenta() { return Color(1.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color Gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color Grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color Clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }
};

static_assert(std::is_standard_layout_v<Color> && sizeof(Color) == 16 && offsetof(Color, a) == 12);
} // namespace TessalyEngine
