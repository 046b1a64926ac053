#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine::UI
{
class RaycasterBase;

// One object under a pointer, as a raycaster found it; copied whole. The empty result has every
// reference null and every number 0.
struct RaycastResult
{
    PRAVIX_VALUE_TYPE(RaycastResult)

    pravix::Ref<GameObject> m_GameObject;
    pravix::Ref<RaycasterBase> module;
    float distance = 0.0f;
    // The count of the result list when the hit was appended.
    float index = 0.0f;
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition{0.0f, 0.0f, 0.0f};
    Vector3 worldNormal{0.0f, 0.0f, 0.0f};
    Vector2 screenPosition{0.0f, 0.0f};

    GameObject* GetGameObject() const { return m_GameObject; }
    void SetGameObject(GameObject* gameObject) { m_GameObject = gameObject; }
    // The raycaster and the object both still exist.
    bool IsValid() const;
    void Clear() { *this = RaycastResult(); }
    // Empty for a result that is not valid.
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<RaycastResult>);
} // namespace TessalyEngine::UI
