#include "managed/ui/raycasters/PhysicsQueryCache.h"

#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"

namespace TessalyEngine::UI
{
namespace
{
pravix::Array<RaycastHit>* RaycastAllHits(Ray ray, float length, int32_t layerMask)
{
    return Physics::RaycastAll(ray, length, layerMask);
}

pravix::Array<RaycastHit2D>* RayIntersectionAllHits(Ray ray, float length, int32_t layerMask)
{
    return Physics2D::GetRayIntersectionAll(ray, length, layerMask);
}
} // namespace

PhysicsQueryCache::PhysicsQueryCache()
    : m_RaycastAll3D(&RaycastAllHits), m_RayIntersectionAll2D(&RayIntersectionAllHits)
{
}

PhysicsQueryCache& PhysicsQueryCache::GetInstance()
{
    static PhysicsQueryCache instance;
    return instance;
}
} // namespace TessalyEngine::UI
