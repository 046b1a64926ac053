#include "Runtime/Physics/CharacterControllerCallbacks.h"

#include "Platform/PhysX/RigidActor.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace charactercontrollercallbacksdetail
{
// The filter records keep the layer in the low byte of their first word.
constexpr uint32_t kLayerMask = 0xFF;

// Made before start-up and destroyed at exit, as the controller library expects of its callbacks.
ControllerFilterCallback s_Filter;
ControllerHitReport s_HitReport;

uint32_t LayerOf(const physx::Controller& controller)
{
    const auto* component = static_cast<const Tessaly::Component*>(controller.userData);
    return component->GetGameObject().GetLayer();
}

physx::FilterData QueryFilterDataOf(const physx::Controller& controller)
{
    physx::Shape* shape = nullptr;
    controller.actor->GetShapes(&shape, 1);
    return shape->GetQueryFilterData();
}

Vector3f ToVector(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
} // namespace charactercontrollercallbacksdetail

bool ControllerFilterCallback::filter(const physx::Controller& a, const physx::Controller& b)
{
    namespace d = charactercontrollercallbacksdetail;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return true;
    if (manager->GetIgnoreLayerCollision(static_cast<int32_t>(d::LayerOf(a)), static_cast<int32_t>(d::LayerOf(b))))
        return false;
    const physx::FilterData dataA = d::QueryFilterDataOf(a);
    const physx::FilterData dataB = d::QueryFilterDataOf(b);
    return !manager->GetIgnoreLayerCollision(static_cast<int32_t>(dataA.word0 & d::kLayerMask),
                                             static_cast<int32_t>(dataB.word0 & d::kLayerMask)) &&
           !PhysicsManager::IsColliderPairIgnored(dataA, dataB);
}

void ControllerHitReport::onShapeHit(const physx::ControllerShapeHit& hit)
{
    Record(hit, hit.shape->userData);
}

void ControllerHitReport::onControllerHit(const physx::ControllersHit& hit)
{
    Record(hit, hit.other->userData);
}

void ControllerHitReport::onObstacleHit(const physx::ControllerObstacleHit&) {}

void ControllerHitReport::Record(const physx::ControllerHit& hit, void* other)
{
    namespace d = charactercontrollercallbacksdetail;
    const auto* mover = static_cast<const Tessaly::Component*>(hit.controller->userData);
    GameObject* gameObject = mover->GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
        return;
    ControllerHitRecord record;
    record.other = other;
    record.point = Vector3f(static_cast<float>(hit.worldPos.x), static_cast<float>(hit.worldPos.y),
                            static_cast<float>(hit.worldPos.z));
    record.normal = d::ToVector(hit.worldNormal);
    record.direction = d::ToVector(hit.dir);
    record.length = hit.length;
    m_Records.push_back(record);
}

ControllerFilterCallback& GetControllerFilterCallback()
{
    return charactercontrollercallbacksdetail::s_Filter;
}

ControllerHitReport& GetControllerHitReport()
{
    return charactercontrollercallbacksdetail::s_HitReport;
}
