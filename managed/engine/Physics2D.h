#pragma once
#include <cstdint>
#include <limits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit2D.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class Collider2D;

// TessalyEngine.Physics2D: the 2D queries. Left out, the mask is every layer but "Ignore Raycast", the
// distance and the depth range (the colliders' z) unbounded. A static class.
class Physics2D : public pravix::Object
{
    PRAVIX_OBJECT(Physics2D, pravix::Object)
public:
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    // The nearest hit; without one the all-zero record, collider null.
    PRAVIX_STATIC_MESSAGE(RaycastHit2D, Raycast, Vector2 origin, Vector2 direction, float distance = kUnbounded,
                          int32_t layerMask = kDefaultRaycastLayers, float minDepth = -kUnbounded,
                          float maxDepth = kUnbounded);
    // Every 2D collider the 3D ray crosses; never null.
    PRAVIX_STATIC_MESSAGE(pravix::Array<RaycastHit2D>*, GetRayIntersectionAll, Ray ray, float distance = kUnbounded,
                          int32_t layerMask = kDefaultRaycastLayers);
    // The first 2D collider at the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask);
    // Every 2D collider at the point; never null.
    static pravix::Array<pravix::Ref<Collider2D>>* OverlapPointAll(Vector2 point, int32_t layerMask);

    // Without exactly one hit the caller's record stays as it was.
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit);
};
} // namespace TessalyEngine
