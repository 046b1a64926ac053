#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Modules/IRaycast.h"

// The physics module's ray queries for code below it, over the physics manager's. Made by the manager's
// class start-up. Main thread.
class PhysXRaycast final : public IRaycast
{
public:
    bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                 float maxDistance) override;
    // Appends every hit to hits, in the world's order.
    void RaycastAll(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, dynamic_array<RaycastHit>& hits,
                    float maxDistance);
    GameObject* GetHitGameObject(const RaycastHit& hit) override;
};
