#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Modules/IRaycast.h"

// The physics module's ray and particle queries for code below it, over the physics manager's. Made by
// the manager's class start-up. The rays run on the main thread; the particle queries only read.
class PhysXRaycast final : public IRaycast
{
public:
    bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                 float maxDistance) override;
    // Appends every hit to hits, in the world's order.
    void RaycastAll(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, dynamic_array<RaycastHit>& hits,
                    float maxDistance);
    GameObject* GetHitGameObject(const RaycastHit& hit) override;
    void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                            dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask, bool includeDynamic,
                            int32_t maxCandidates, int32_t queryTriggerInteraction, bool keepInitialOverlaps) override;
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t particleCount,
                                       Object* const* colliders, int32_t colliderCount) override;
};
