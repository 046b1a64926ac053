#include "managed/ui/raycasters/PhysicsQueryCache.h"

#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"

namespace TessalyEngine::UI
{
namespace
{
bool RaycastNearest(Ray ray, RaycastHit& hit, float length, int32_t layerMask)
{
    return Physics::Raycast(ray, hit, length, layerMask);
}

RaycastHit2D Raycast2DNearest(Vector2 origin, Vector2 direction, float length, int32_t layerMask)
{
    return Physics2D::Raycast(origin, direction, length, layerMask);
}

int32_t RaycastAllHits(Ray ray, float length, int32_t layerMask, pravix::Array<RaycastHit>* hits)
{
    return Physics::RaycastAllInto(ray, hits, length, layerMask);
}

pravix::Array<RaycastHit2D>* RayIntersectionAllHits(Ray ray, float length, int32_t layerMask)
{
    return Physics2D::GetRayIntersectionAll(ray, length, layerMask);
}
} // namespace

PhysicsQueryCache::PhysicsQueryCache()
    : m_Raycast3D(&RaycastNearest), m_RaycastAll3D(&RaycastAllHits), m_Raycast2D(&Raycast2DNearest),
      m_RayIntersectionAll2D(&RayIntersectionAllHits)
{
}

PhysicsQueryCache& PhysicsQueryCache::GetInstance()
{
    static PhysicsQueryCache instance;
    return instance;
}
} // namespace TessalyEngine::UI
