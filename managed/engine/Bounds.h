#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Bounds: an axis-aligned box as center and extents (half the size).
struct Bounds
{
    PRAVIX_VALUE_TYPE(Bounds)

    Vector3 m_Center;
    Vector3 m_Extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(Vector3::MulScalar(size, 0.5f)) {}

    constexpr Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 value) { m_Center = value; }
    constexpr Vector3 GetSize() const { return Vector3::MulScalar(m_Extents, 2.0f); }
    void SetSize(Vector3 value) { m_Extents = Vector3::MulScalar(value, 0.5f); }
    constexpr Vector3 GetExtents() const { return m_Extents; }
    void SetExtents(Vector3 value) { m_Extents = value; }
    constexpr Vector3 GetMin() const { return Vector3::Sub(m_Center, m_Extents); }
    void SetMin(Vector3 value) { SetMinMax(value, GetMax()); }
    constexpr Vector3 GetMax() const { return Vector3::Add(m_Center, m_Extents); }
    void SetMax(Vector3 value) { SetMinMax(GetMin(), value); }
    void SetMinMax(Vector3 min, Vector3 max)
    {
        m_Extents = Vector3::MulScalar(Vector3::Sub(max, min), 0.5f);
        m_Center = Vector3::Add(min, m_Extents);
    }
    void GrowToInclude(Vector3 point)
    {
        SetMinMax(Vector3::ComponentMin(GetMin(), point), Vector3::ComponentMax(GetMax(), point));
    }
    void GrowToInclude(Bounds other)
    {
        GrowToInclude(Vector3::Sub(other.m_Center, other.m_Extents));
        GrowToInclude(Vector3::Add(other.m_Center, other.m_Extents));
    }
    // Tolerant, as Vector3's.
    static constexpr bool Equal(Bounds a, Bounds b)
    {
        return Vector3::Equal(a.m_Center, b.m_Center) && Vector3::Equal(a.m_Extents, b.m_Extents);
    }
    static constexpr bool NotEqual(Bounds a, Bounds b) { return !Equal(a, b); }

    int32_t GetHashCode() const { return m_Center.GetHashCode() ^ valuetypes::ShiftLeft(m_Extents.GetHashCode(), 2); }
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Bounds> && sizeof(Bounds) == 24 && offsetof(Bounds, m_Extents) == 12);
} // namespace TessalyEngine
