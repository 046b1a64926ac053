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

    PRAVIX_FIELD(center, pravix::kFieldPublic, Vector3);
    PRAVIX_FIELD(extents, pravix::kFieldPublic, Vector3);

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 inCenter, Vector3 size) : center(inCenter), extents(Vector3::MulScalar(size, 0.5f)) {}

    constexpr Vector3 GetCenter() const { return center; }
    void SetCenter(Vector3 value) { center = value; }
    constexpr Vector3 GetSize() const { return Vector3::MulScalar(extents, 2.0f); }
    void SetSize(Vector3 value) { extents = Vector3::MulScalar(value, 0.5f); }
    constexpr Vector3 GetExtents() const { return extents; }
    void SetExtents(Vector3 value) { extents = value; }
    constexpr Vector3 GetMin() const { return Vector3::Sub(center, extents); }
    void SetMin(Vector3 value) { SetMinMax(value, GetMax()); }
    constexpr Vector3 GetMax() const { return Vector3::Add(center, extents); }
    void SetMax(Vector3 value) { SetMinMax(GetMin(), value); }
    void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = Vector3::MulScalar(Vector3::Sub(max, min), 0.5f);
        center = Vector3::Add(min, extents);
    }
    void GrowToInclude(Vector3 point)
    {
        SetMinMax(Vector3::ComponentMin(GetMin(), point), Vector3::ComponentMax(GetMax(), point));
    }
    void GrowToInclude(Bounds other)
    {
        GrowToInclude(Vector3::Sub(other.center, other.extents));
        GrowToInclude(Vector3::Add(other.center, other.extents));
    }
    // Tolerant, as Vector3's.
    static constexpr bool Equal(Bounds a, Bounds b)
    {
        return Vector3::Equal(a.center, b.center) && Vector3::Equal(a.extents, b.extents);
    }
    static constexpr bool NotEqual(Bounds a, Bounds b) { return !Equal(a, b); }

    int32_t GetHashCode() const { return center.GetHashCode() ^ valuetypes::ShiftLeft(extents.GetHashCode(), 2); }
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Bounds> && sizeof(Bounds) == 24 && offsetof(Bounds, extents) == 12);
} // namespace TessalyEngine
