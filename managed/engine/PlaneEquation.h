#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.PlaneEquation: the points p with dot(normal, p) + distance = 0.
struct PlaneEquation
{
    PRAVIX_VALUE_TYPE(PlaneEquation)

    PRAVIX_FIELD(normal, pravix::kFieldPublic, Vector3);
    PRAVIX_FIELD(distance, pravix::kFieldPublic, float) = 0.0f;

    constexpr PlaneEquation() = default;
    PlaneEquation(Vector3 inNormal, Vector3 inPoint)
        : normal(Vector3::Normalise(inNormal)), distance(-Vector3::DotProduct(normal, inPoint))
    {
    }
    PlaneEquation(Vector3 inNormal, float d) : normal(Vector3::Normalise(inNormal)), distance(d) {}

    void SetFromPoints(Vector3 a, Vector3 b, Vector3 c)
    {
        normal = Vector3::Normalise(Vector3::CrossProduct(Vector3::Sub(b, a), Vector3::Sub(c, a)));
        distance = -Vector3::DotProduct(normal, a);
    }
    constexpr Vector3 GetNormal() const { return normal; }
    constexpr float GetDistance() const { return distance; }

    // enter is written in every case: 0 for a parallel ray, negative for a plane behind it.
    bool IntersectRay(Ray ray, float& enter) const
    {
        const float a = Vector3::DotProduct(ray.direction, normal);
        const float num = -Vector3::DotProduct(ray.origin, normal) - distance;
        if (Mathf::NearlyEqual(a, 0.0f))
        {
            enter = 0.0f;
            return false;
        }
        enter = num / a;
        return enter > 0.0f;
    }
};

static_assert(std::is_standard_layout_v<PlaneEquation> && sizeof(PlaneEquation) == 16 &&
              offsetof(PlaneEquation, distance) == 12);
} // namespace TessalyEngine
