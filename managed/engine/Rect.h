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

    float m_XMin = 0.0f;
    float m_YMin = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : m_XMin(x), m_YMin(y), m_Width(width), m_Height(height)
    {
    }

    constexpr float GetX() const { return m_XMin; }
    void SetX(float value) { m_XMin = value; }
    constexpr float GetY() const { return m_YMin; }
    void SetY(float value) { m_YMin = value; }
    constexpr float GetWidth() const { return m_Width; }
    void SetWidth(float value) { m_Width = value; }
    constexpr float GetHeight() const { return m_Height; }
    void SetHeight(float value) { m_Height = value; }

    constexpr Vector2 GetPosition() const { return Vector2(m_XMin, m_YMin); }
    constexpr Vector2 GetCenter() const { return Vector2(m_XMin + m_Width * 0.5f, m_YMin + m_Height * 0.5f); }
    constexpr Vector2 GetMin() const { return Vector2(GetXMin(), GetYMin()); }
    constexpr Vector2 GetMax() const { return Vector2(GetXMax(), GetYMax()); }
    constexpr Vector2 GetSize() const { return Vector2(m_Width, m_Height); }
    constexpr float GetXMin() const { return m_XMin; }
    constexpr float GetYMin() const { return m_YMin; }
    constexpr float GetXMax() const { return m_Width + m_XMin; }
    constexpr float GetYMax() const { return m_Height + m_YMin; }
    // The opposite edge stays where it was.
    void SetXMin(float value)
    {
        const float oldXMax = GetXMax();
        m_XMin = value;
        m_Width = oldXMax - m_XMin;
    }
    void SetYMin(float value)
    {
        const float oldYMax = GetYMax();
        m_YMin = value;
        m_Height = oldYMax - m_YMin;
    }
    void SetXMax(float value) { m_Width = value - m_XMin; }
    void SetYMax(float value) { m_Height = value - m_YMin; }

    // Minimum edges inside, maximum edges outside.
    constexpr bool ContainsPoint(Vector2 p) const
    {
        return p.x >= GetXMin() && p.x < GetXMax() && p.y >= GetYMin() && p.y < GetYMax();
    }
    constexpr bool ContainsPoint(Vector3 p) const { return ContainsPoint(Vector2(p.x, p.y)); }
    static constexpr Rect WithPositiveSize(Rect r)
    {
        if (r.m_Width < 0.0f)
        {
            const float x = r.m_XMin;
            r.m_XMin = x + r.m_Width;
            r.m_Width = x - r.m_XMin;
        }
        if (r.m_Height < 0.0f)
        {
            const float y = r.m_YMin;
            r.m_YMin = y + r.m_Height;
            r.m_Height = y - r.m_YMin;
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
        return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
    }
    static constexpr bool NotEqual(Rect a, Rect b) { return !Equal(a, b); }

    // Over x, width, y, height, in that order.
    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(m_XMin) ^ ShiftLeft(FloatHash(m_Width), 2) ^ ShiftRight(FloatHash(m_YMin), 2) ^
               ShiftRight(FloatHash(m_Height), 1);
    }
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Rect> && sizeof(Rect) == 16 && offsetof(Rect, m_Height) == 12);
} // namespace TessalyEngine
