#pragma once
#include <cstdint>

#include "Platform/PhysX/QueryFilterCallback.h"
#include "Platform/PhysX/QueryHit.h"

// The filter every scene query shares: the layer mask, the trigger rule, the ignored pairs and bodies
// that detect no collisions before the exact test, and no hit for a shape that holds the query's start (distance 0)
// after it.
class CastFilter : public physx::PxQueryFilterCallback
{
public:
    CastFilter(physx::QueryHitType hitType, int32_t layerMask, bool hitsTriggers)
        : m_HitType(hitType), m_LayerMask(static_cast<uint32_t>(layerMask)), m_HitsTriggers(hitsTriggers)
    {
    }

    physx::QueryHitType PreFilter(const physx::FilterData& queryData, const physx::Shape* shape,
                                  const physx::RigidActor* actor, physx::HitFlags& hitFlags) override;
    physx::QueryHitType PostFilter(const physx::FilterData& queryData, const physx::QueryHit& hit) override;

protected:
    physx::QueryHitType m_HitType;
    uint32_t m_LayerMask;
    bool m_HitsTriggers;
};
