#include "managed/engine/Physics.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/PhysicsCalls.h"

// The engine looks these two up by name.
ENGINE_CLASS(Physics, pravix::Object)
{
    using TessalyEngine::Physics;
    using TessalyEngine::Ray;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.Method("Raycast",
             static_cast<bool (*)(Ray, float, int32_t, TessalyEngine::QueryTriggerInteraction)>(&Physics::Raycast));
    c.Method("RaycastAll",
             static_cast<pravix::Array<TessalyEngine::RaycastHit>* (*)(Ray, float, int32_t,
                                                                       TessalyEngine::QueryTriggerInteraction)>(
                 &Physics::RaycastAll));
}

namespace TessalyEngine
{
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_RaycastTest(origin, direction, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_Raycast(origin, direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(Ray ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_RaycastTest(ray.origin, ray.direction, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

pravix::Array<RaycastHit>* Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask,
                                               QueryTriggerInteraction queryTriggerInteraction)
{
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, queryTriggerInteraction);
}

pravix::Array<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                               QueryTriggerInteraction queryTriggerInteraction)
{
    return static_cast<pravix::Array<RaycastHit>*>(
        InternalCalls::PhysicsRaycastAll(&origin, &direction, maxDistance, layerMask, queryTriggerInteraction));
}

int32_t Physics::RaycastAllInto(Ray ray, pravix::Array<RaycastHit>* results, float maxDistance, int32_t layerMask,
                                QueryTriggerInteraction queryTriggerInteraction)
{
    return InternalCalls::PhysicsRaycastAllInto(&ray.origin, &ray.direction, results, maxDistance, layerMask,
                                                queryTriggerInteraction);
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                               int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    return InternalCalls::PhysicsInternalRaycast(&origin, &direction, &hitInfo, maxDistance, layerMask,
                                                 queryTriggerInteraction);
}

bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                   QueryTriggerInteraction queryTriggerInteraction)
{
    return InternalCalls::PhysicsInternalRaycastTest(&origin, &direction, maxDistance, layerMask,
                                                     queryTriggerInteraction);
}
} // namespace TessalyEngine
