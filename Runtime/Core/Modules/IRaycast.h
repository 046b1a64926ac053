#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Core/Modules/ParticlePhysicsQueries.h"

class GameObject;
class Object;

// One hit of a 3D scene query, in the layout the managed RaycastHit shares; the collider is the native
// collider component that owns the hit shape, as the engine object it is.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceIndex;
    float distance;
    Vector2f textureCoord;
    Object* collider;
};

// The 3D physics module's raycasts and particle queries, for code below it. The raycasts run on the main
// thread; the particle queries only read the world and may run on a particle job.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Sweeps each particle's sphere from its start to its end against the colliders in the layer mask
    // (bodies' colliders only with includeDynamic, at most maxCandidates of them; triggers never) and
    // appends where each first hits. With keepInitialOverlaps a particle that starts inside a collider
    // is pushed out of it.
    virtual void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                                    dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask, bool includeDynamic,
                                    int32_t maxCandidates, int32_t queryTriggerInteraction,
                                    bool keepInitialOverlaps) = 0;
    // Writes each particle's result word: whether its sphere, swept from its previous position to its
    // current one, touches any of the colliders; a particle at rest touching one counts as inside.
    virtual void TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t particleCount,
                                               Object* const* colliders, int32_t colliderCount) = 0;
    // The ray's direction is of unit length. True when something within maxDistance was hit; the hit is
    // then filled, else left as it was. queryTriggerInteraction: 0 follows the physics settings, 1 skips
    // trigger colliders, 2 hits them.
    virtual bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                         float maxDistance) = 0;
    // The game object of the hit collider's attached body, else of the collider; null without a collider.
    virtual GameObject* GetHitGameObject(const RaycastHit& hit) = 0;
};

// Filled by the physics manager's class start-up and cleared at its shut-down; empty in a program
// without 3D physics.
inline void SetRaycastInterface(IRaycast* raycast)
{
    ModuleServiceSlot<IRaycast>::Set(raycast);
}
inline IRaycast* RaycastInterfaceInstance()
{
    return ModuleServiceSlot<IRaycast>::Get();
}
