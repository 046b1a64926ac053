#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Ray: an origin and a unit direction (zero when built from a (near) zero one).
struct Ray
{
    PRAVIX_VALUE_TYPE(Ray)

    Vector3 m_Origin;
    Vector3 m_Direction;

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(direction.GetNormalised()) {}

    constexpr Vector3 GetOrigin() const { return m_Origin; }
    constexpr Vector3 GetDirection() const { return m_Direction; }
    constexpr Vector3 PointAt(float distance) const
    {
        return Vector3::Add(m_Origin, Vector3::MulScalar(m_Direction, distance));
    }
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Ray> && sizeof(Ray) == 24 && offsetof(Ray, m_Direction) == 12);
} // namespace TessalyEngine
