#include "Runtime/Physics2D/Components/Physics2DManager.h"

#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Time/TimeManager.h"

namespace physics2dmanagerdetail
{
template <class T> T* As(Object& object)
{
    return object.IsDerivedFrom(*T::GetStaticTypeRecord()) ? static_cast<T*>(&object) : nullptr;
}
} // namespace physics2dmanagerdetail

namespace p2m = physics2dmanagerdetail;

void Physics2DManager::SimulateFixedStep()
{
    // The iteration counts are the settings' own, so a process without them does not step.
    b2PhysicsWorld* world = GetWorld2D();
    const TimeManager* time = GetTimeManager();
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (world == nullptr || time == nullptr || settings == nullptr)
        return;
    world->StepSimulation(settings->GetVelocityIterations(), settings->GetPositionIterations(),
                          time->GetFixedDeltaTime());
}

bool Physics2DManager::RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance)
{
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    if (GetRayIntersection2D(ray.origin, ray.direction, layerMask, nullptr, hits, maxDistance) == 0)
        return false;
    hit = hits[0];
    return true;
}

GameObject* Physics2DManager::GetHitGameObject(const RaycastHit2D& hit)
{
    return hit.collider != nullptr ? static_cast<Collider2D*>(hit.collider)->GetGameObjectPtr() : nullptr;
}

int32_t Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                                  float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity)
{
    return Raycast2D(origin, direction, layerMask, nullptr, false, results, capacity, distance, minDepth, maxDepth);
}

int32_t Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                                int32_t layerMask, dynamic_array<RaycastHit2D>& hits)
{
    return GetRayIntersection2D(origin, direction, layerMask, nullptr, hits, distance);
}

Object* Physics2DManager::OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    return OverlapPoint2D(point, layerMask, nullptr, minDepth, maxDepth);
}

void Physics2DManager::OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                                       dynamic_array<Object*>& colliders)
{
    dynamic_array<Collider2D*> found(kMemTempAlloc);
    OverlapPointAll2D(point, layerMask, nullptr, found, minDepth, maxDepth);
    for (Collider2D* collider : found)
        colliders.push_back(collider);
}

void Physics2DManager::SetIsTrigger(Object& collider2D, bool isTrigger)
{
    if (Collider2D* collider = p2m::As<Collider2D>(collider2D))
        collider->SetIsTrigger(isTrigger);
}

void Physics2DManager::SetOffset(Object& collider2D, const Vector2f& offset)
{
    if (Collider2D* collider = p2m::As<Collider2D>(collider2D))
        collider->SetOffset(offset);
}

void Physics2DManager::SetSize(Object& boxCollider2D, const Vector2f& size)
{
    if (BoxCollider2D* box = p2m::As<BoxCollider2D>(boxCollider2D))
        box->SetSize(size);
}
