#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class Collider2D;

// TessalyEngine.RaycastHit2D: one hit of a 2D query, written in place by native code in this layout.
struct RaycastHit2D
{
    PRAVIX_VALUE_TYPE(RaycastHit2D)

    Vector2 centroid;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Where along the cast the hit lies, as a fraction of the cast's distance.
    float fraction = 0.0f;
    pravix::Ref<Collider2D> m_Collider;

    Vector2 GetPoint() const { return point; }
    Vector2 GetNormal() const { return normal; }
    float GetFraction() const { return fraction; }
    Collider2D* GetCollider() const { return m_Collider.Get(); }
};

static_assert(std::is_standard_layout_v<RaycastHit2D> && sizeof(RaycastHit2D) == 40 &&
              offsetof(RaycastHit2D, distance) == 24 && offsetof(RaycastHit2D, m_Collider) == 32);
} // namespace TessalyEngine
