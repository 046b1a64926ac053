#include "Runtime/Physics/CastFilter.h"

#include "Platform/PhysX/Shape.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

physx::QueryHitType CastFilter::PreFilter(const physx::FilterData& queryData, const physx::Shape* shape,
                                          const physx::RigidActor*, physx::HitFlags&)
{
    if ((shape->GetFlags() & physx::kTriggerShape) != 0 && !m_HitsTriggers)
        return physx::QueryHitType::kNone;
    const auto* collider = static_cast<const Collider*>(shape->userData);
    const Rigidbody* body = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
    if (body != nullptr && !body->GetDetectCollisions())
        return physx::QueryHitType::kNone;
    const physx::FilterData shapeData = shape->GetQueryFilterData();
    if (PhysicsManager::IsColliderPairIgnored(queryData, shapeData) ||
        (m_LayerMask & (1u << (shapeData.word0 & 31))) == 0)
        return physx::QueryHitType::kNone;
    return m_HitType;
}

physx::QueryHitType CastFilter::PostFilter(const physx::FilterData&, const physx::QueryHit& hit)
{
    return static_cast<const physx::LocationHit&>(hit).distance > 0.0f ? m_HitType : physx::QueryHitType::kNone;
}
