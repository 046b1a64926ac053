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

    PRAVIX_FIELD(origin, pravix::kFieldPublic, Vector3);
    PRAVIX_FIELD(direction, pravix::kFieldPublic, Vector3);

    constexpr Ray() = default;
    Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection.GetNormalised()) {}

    constexpr Vector3 GetOrigin() const { return origin; }
    constexpr Vector3 GetDirection() const { return direction; }
    constexpr Vector3 PointAt(float distance) const
    {
        return Vector3::Add(origin, Vector3::MulScalar(direction, distance));
    }
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Ray> && sizeof(Ray) == 24 && offsetof(Ray, direction) == 12);
} // namespace TessalyEngine
