#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
class Collider;

// TessalyEngine.QueryTriggerInteraction: how a 3D query treats trigger colliders. Other values pass
// through to the physics module unchanged.
enum QueryTriggerInteraction : int32_t
{
    // As the physics settings' "m_QueriesHitTriggers" says.
    kQueryTriggerInteractionUseGlobal = 0,
    kQueryTriggerInteractionIgnore = 1,
    kQueryTriggerInteractionCollide = 2,
};

// TessalyEngine.RaycastHit: one hit of a 3D query, written in place by native code in this layout.
struct RaycastHit
{
    PRAVIX_VALUE_TYPE(RaycastHit)

    Vector3 point;
    Vector3 normal;
    // The triangle of a mesh collider; -1 for other shapes.
    int32_t faceIndex = 0;
    float distance = 0.0f;
    Vector2 textureCoord;
    pravix::Ref<Collider> m_Collider;

    Vector3 GetPoint() const { return point; }
    Vector3 GetNormal() const { return normal; }
    float GetDistance() const { return distance; }
    Collider* GetCollider() const { return m_Collider.Get(); }
};

static_assert(std::is_standard_layout_v<RaycastHit> && sizeof(RaycastHit) == 48 &&
              offsetof(RaycastHit, faceIndex) == 24 && offsetof(RaycastHit, textureCoord) == 32 &&
              offsetof(RaycastHit, m_Collider) == 40);
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::QueryTriggerInteraction)
