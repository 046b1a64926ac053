#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Rect: x, y (the minimum corner), width, height; native code reads the same layout.
struct Rect
{
    PRAVIX_VALUE_TYPE(Rect)

    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(width, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(height, pravix::kFieldPublic, float) = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    constexpr float GetX() const { return x; }
    void SetX(float value) { x = value; }
    constexpr float GetY() const { return y; }
    void SetY(float value) { y = value; }
    constexpr float GetWidth() const { return width; }
    void SetWidth(float value) { width = value; }
    constexpr float GetHeight() const { return height; }
    void SetHeight(float value) { height = value; }

    constexpr Vector2 GetPosition() const { return Vector2(x, y); }
    constexpr Vector2 GetCenter() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    constexpr Vector2 GetMin() const { return Vector2(GetXMin(), GetYMin()); }
    constexpr Vector2 GetMax() const { return Vector2(GetXMax(), GetYMax()); }
    constexpr Vector2 GetSize() const { return Vector2(width, height); }
    constexpr float GetXMin() const { return x; }
    constexpr float GetYMin() const { return y; }
    constexpr float GetXMax() const { return width + x; }
    constexpr float GetYMax() const { return height + y; }
    // The opposite edge stays where it was.
    void SetXMin(float value)
    {
        const float oldXMax = GetXMax();
        x = value;
        width = oldXMax - x;
    }
    void SetYMin(float value)
    {
        const float oldYMax = GetYMax();
        y = value;
        height = oldYMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    // Minimum edges inside, maximum edges outside.
    constexpr bool ContainsPoint(Vector2 p) const
    {
        return p.x >= GetXMin() && p.x < GetXMax() && p.y >= GetYMin() && p.y < GetYMax();
    }
    constexpr bool ContainsPoint(Vector3 p) const { return ContainsPoint(Vector2(p.x, p.y)); }
    static constexpr Rect WithPositiveSize(Rect r)
    {
        if (r.width < 0.0f)
        {
            const float oldX = r.x;
            r.x = oldX + r.width;
            r.width = oldX - r.x;
        }
        if (r.height < 0.0f)
        {
            const float oldY = r.y;
            r.y = oldY + r.height;
            r.height = oldY - r.y;
        }
        return r;
    }
    // Touching edges do not overlap.
    constexpr bool Overlaps(Rect other) const
    {
        return other.GetXMax() > GetXMin() && other.GetXMin() < GetXMax() && other.GetYMax() > GetYMin() &&
               other.GetYMin() < GetYMax();
    }
    constexpr bool Overlaps(Rect other, bool allowInverse) const
    {
        if (!allowInverse)
            return Overlaps(other);
        return WithPositiveSize(*this).Overlaps(WithPositiveSize(other));
    }
    // Exact.
    static constexpr bool Equal(Rect a, Rect b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    static constexpr bool NotEqual(Rect a, Rect b) { return !Equal(a, b); }

    // Over x, width, y, height, in that order.
    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(x) ^ ShiftLeft(FloatHash(width), 2) ^ ShiftRight(FloatHash(y), 2) ^
               ShiftRight(FloatHash(height), 1);
    }
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Rect> && sizeof(Rect) == 16 && offsetof(Rect, height) == 12);
} // namespace TessalyEngine
