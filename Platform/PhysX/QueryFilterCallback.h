#pragma once
#include "Platform/PhysX/QueryHit.h"

namespace physx
{
// Decides about each candidate shape before its exact test (pre-filter) and about each hit after it
// (post-filter), when the query's flags ask for them. The hit handed to the post-filter of a ray or
// sweep query is a LocationHit.
class PxQueryFilterCallback
{
public:
    virtual ~PxQueryFilterCallback() = default;
    virtual QueryHitType PreFilter(const FilterData& queryData, const Shape* shape, const RigidActor* actor,
                                   HitFlags& hitFlags) = 0;
    virtual QueryHitType PostFilter(const FilterData& queryData, const QueryHit& hit) = 0;
};
} // namespace physx
