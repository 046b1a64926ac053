#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

// A point p is in front of the plane when Dot(m_Normal, p) + m_Distance >= 0.
struct Plane
{
    Vector3f m_Normal;
    float m_Distance;

    Plane() = default;
    constexpr Plane(const Vector3f& normal, float distance) : m_Normal(normal), m_Distance(distance) {}

    float GetDistanceToPoint(const Vector3f& point) const { return Dot(m_Normal, point) + m_Distance; }
};

static_assert(std::is_standard_layout_v<Plane>);
static_assert(sizeof(Plane) == 16 && offsetof(Plane, m_Normal) == 0 && offsetof(Plane, m_Distance) == 12);
