#include "Runtime/Physics/PhysXRaycast.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

bool PhysXRaycast::Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                           float maxDistance)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr &&
           manager->Raycast(ray, hit, layerMask, static_cast<QueryTriggerInteraction>(queryTriggerInteraction),
                            maxDistance);
}

void PhysXRaycast::RaycastAll(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction,
                              dynamic_array<RaycastHit>& hits, float maxDistance)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    const dynamic_array<RaycastHit>& found =
        manager->RaycastAll(ray, layerMask, static_cast<QueryTriggerInteraction>(queryTriggerInteraction), maxDistance);
    hits.reserve(hits.size() + found.size());
    for (const RaycastHit& hit : found)
        hits.push_back(hit);
}

GameObject* PhysXRaycast::GetHitGameObject(const RaycastHit& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    const auto* collider = static_cast<Collider*>(hit.collider);
    const Rigidbody* body = collider->GetAttachedRigidbody();
    return body != nullptr ? body->GetGameObjectPtr() : collider->GetGameObjectPtr();
}
