#pragma once
#include <cstdint>
#include <limits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Physics: the 3D scene queries. The direction need not be of unit length; distances are
// measured along the unit ray. A (near) zero direction hits nothing. Left out, the mask is every layer
// but "Ignore Raycast", the distance unbounded and triggers as the physics settings say. A static class.
class Physics : public pravix::Object
{
    PRAVIX_OBJECT(Physics, pravix::Object)
public:
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnbounded,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    // On a miss the hit keeps what it held, but its collider is null.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kUnbounded,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    static bool Raycast(Ray ray, float maxDistance = kUnbounded, int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance = kUnbounded,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    // Every hit, in the order the physics module reports them; never null.
    static pravix::Array<RaycastHit>*
    RaycastAll(Ray ray, float maxDistance = kUnbounded, int32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    static pravix::Array<RaycastHit>*
    RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kUnbounded,
               int32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);
    // The same hits written into the results from their first element, as many as they hold, allocating
    // nothing; the count of all the hits, which may exceed the results' length.
    static int32_t RaycastAllInto(Ray ray, pravix::Array<RaycastHit>* results, float maxDistance = kUnbounded,
                                  int32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction queryTriggerInteraction = kQueryTriggerInteractionUseGlobal);

    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                     QueryTriggerInteraction queryTriggerInteraction);
};
} // namespace TessalyEngine
