#include "managed/engine/Physics2D.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/InternalCalls/Physics2DCalls.h"

// The engine looks these two up by name.
ENGINE_CLASS(Physics2D, pravix::Object)
{
    using TessalyEngine::Physics2D;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    RaycastHit2D hit;
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

pravix::Array<RaycastHit2D>* Physics2D::GetRayIntersectionAll(Ray ray, float distance, int32_t layerMask)
{
    return static_cast<pravix::Array<RaycastHit2D>*>(
        InternalCalls::Physics2DGetRayIntersectionAll(&ray, distance, layerMask));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    return pravix::Cast<Collider2D>(InternalCalls::Physics2DOverlapPoint(&point, layerMask, -kUnbounded, kUnbounded));
}

pravix::Array<pravix::Ref<Collider2D>>* Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask)
{
    return static_cast<pravix::Array<pravix::Ref<Collider2D>>*>(
        InternalCalls::Physics2DOverlapPointAll(&point, layerMask, -kUnbounded, kUnbounded));
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit)
{
    InternalCalls::Physics2DInternalRaycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &raycastHit);
}
} // namespace TessalyEngine
