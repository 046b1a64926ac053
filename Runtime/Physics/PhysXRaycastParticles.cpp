// The particle queries: one broad box query gathers the colliders a call's particles can reach, then
// each particle's sphere is swept against those whose bounds its own swept box meets.
#include <algorithm>
#include <cmath>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/Scene.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics/CastFilter.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace particlequeriesdetail
{
constexpr float kBoundsMargin = 1e-5f;
constexpr float kShortTravel = 1e-5f;
constexpr float kRestingGap = 1e-6f;

struct Box
{
    physx::Vec3 center, extents;
    bool Overlaps(const Box& other) const
    {
        for (int axis = 0; axis < 3; axis++)
        {
            if (std::fabs(center[axis] - other.center[axis]) > extents[axis] + other.extents[axis])
                return false;
        }
        return true;
    }
};

struct Candidate
{
    const physx::Shape* shape;
    Box bounds;
};

Box ShapeBounds(const physx::Shape& shape)
{
    const physx::Bounds3 bounds = physx::GeometryQuery::GetWorldBounds(shape.GetGeometry(), shape.GetWorldPose());
    const physx::Vec3 margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    return {bounds.GetCenter(), bounds.GetExtents() + margin};
}

// Collects the shapes the shared cast rules let through and answers no hit, so the query records none.
class CandidateCollector final : public CastFilter
{
public:
    CandidateCollector(int32_t layerMask, bool hitsTriggers, dynamic_array<Candidate>& candidates, size_t room)
        : CastFilter(physx::QueryHitType::kTouch, layerMask, hitsTriggers), m_Candidates(candidates), m_Room(room)
    {
    }
    physx::QueryHitType PreFilter(const physx::FilterData& queryData, const physx::Shape* shape,
                                  const physx::RigidActor* actor, physx::HitFlags& hitFlags) override
    {
        if (CastFilter::PreFilter(queryData, shape, actor, hitFlags) != physx::QueryHitType::kNone &&
            m_Candidates.size() < m_Room)
            m_Candidates.push_back({shape, ShapeBounds(*shape)});
        return physx::QueryHitType::kNone;
    }

private:
    dynamic_array<Candidate>& m_Candidates;
    size_t m_Room;
};

// The box around every lane's path, widened by the largest radius; lanes past the count are not read.
template <class Group, class Start, class End>
bool RegionOf(const Group* groups, int32_t particleCount, Start start, End end, Box& region)
{
    physx::Vec3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    float widest = 0.0f;
    for (int32_t particle = 0; particle < particleCount; particle++)
    {
        const Group& group = groups[particle / 4];
        const int lane = particle % 4;
        for (const physx::Vec3& p : {start(group, lane), end(group, lane)})
        {
            low = physx::Min(low, p);
            high = physx::Max(high, p);
        }
        widest = std::max(widest, group.radius[lane]);
    }
    if (particleCount <= 0)
        return false;
    const float widen = widest + kBoundsMargin;
    const physx::Vec3 margin(widen, widen, widen);
    low -= margin;
    high += margin;
    region = {(low + high) * 0.5f, (high - low) * 0.5f};
    return true;
}

Box SweptBox(const physx::Vec3& start, const physx::Vec3& end, float radius)
{
    const physx::Vec3 half =
        physx::Vec3(std::fabs(end.x - start.x), std::fabs(end.y - start.y), std::fabs(end.z - start.z)) * 0.5f;
    return {(start + end) * 0.5f, half + physx::Vec3(radius, radius, radius)};
}

physx::Vec3 CollisionStart(const ParticleCollisionQueryGroup& g, int lane)
{
    return {g.startX[lane], g.startY[lane], g.startZ[lane]};
}
physx::Vec3 CollisionEnd(const ParticleCollisionQueryGroup& g, int lane)
{
    return {g.endX[lane], g.endY[lane], g.endZ[lane]};
}
physx::Vec3 TriggerStart(const ParticleTriggerQueryGroup& g, int lane)
{
    return {g.previousX[lane], g.previousY[lane], g.previousZ[lane]};
}
physx::Vec3 TriggerEnd(const ParticleTriggerQueryGroup& g, int lane)
{
    return {g.currentX[lane], g.currentY[lane], g.currentZ[lane]};
}

Vector3f ToVector(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// The nearest counting hit of the sphere's sweep on the candidates its box meets; triggers never count.
bool SweepParticle(const dynamic_array<Candidate>& candidates, const Box& swept, const physx::Vec3& start,
                   const physx::Vec3& direction, float length, float radius, bool keepInitialOverlaps,
                   ParticleCollisionHit& result)
{
    const Candidate* winner = nullptr;
    physx::GeometryHit best;
    float bestSquared = 1e30f;
    for (const Candidate& candidate : candidates)
    {
        if (!candidate.bounds.Overlaps(swept))
            continue;
        physx::GeometryHit hit;
        const physx::Shape& shape = *candidate.shape;
        if (!physx::GeometryQuery::SweepSphere(radius, start, direction, length, shape.GetGeometry(),
                                               shape.GetWorldPose(), keepInitialOverlaps, hit))
            continue;
        if (!(hit.distance > 0.0f || (keepInitialOverlaps && hit.distance > -1.0f)))
            continue;
        if ((shape.GetFlags() & physx::kTriggerShape) != 0)
            continue;
        const float squared = (hit.position - start).MagnitudeSquared();
        if (squared < bestSquared)
        {
            bestSquared = squared;
            best = hit;
            winner = &candidate;
        }
    }
    if (winner == nullptr)
        return false;
    const auto* collider = static_cast<const Collider*>(winner->shape->userData);
    const Rigidbody* body = collider->GetAttachedRigidbody();
    result.colliderInstanceID = collider->GetInstanceID();
    result.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider->GetInstanceID();
    result.start = ToVector(start);
    result.direction = ToVector(direction);
    // Started inside: the engine's separating direction, which is the direction from the surface to
    // the centre whenever the centre lies outside the shape, and points out of it when it lies within.
    physx::Vec3 normal = best.normal;
    if (best.distance <= 0.0f && normal.MagnitudeSquared() <= kShortTravel * kShortTravel)
        normal = physx::Vec3(0.0f, 1.0f, 0.0f);
    result.normal = ToVector(normal);
    result.position = ToVector(best.position + normal * (radius + kRestingGap));
    return true;
}

void CollectCandidates(const Box& region, size_t room, int32_t layerMask, bool includeDynamic,
                       int32_t queryTriggerInteraction, dynamic_array<Candidate>& candidates)
{
    physx::Scene* scene = PhysicsManager::GetScene();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (scene == nullptr || manager == nullptr)
        return;
    CandidateCollector collector(
        layerMask, manager->QueriesHitTriggers(static_cast<QueryTriggerInteraction>(queryTriggerInteraction)),
        candidates, room);
    physx::QueryFilterData filterData;
    filterData.flags = physx::kQueryStatic | physx::kQueryPrefilter | (includeDynamic ? physx::kQueryDynamic : 0);
    physx::OverlapHit none;
    physx::HitBuffer<physx::OverlapHit> hits(&none, 1);
    scene->Overlap(physx::BoxGeometry{region.extents}, physx::Transform(region.center), hits, filterData, &collector);
}
} // namespace particlequeriesdetail

namespace ppd = particlequeriesdetail;

void PhysXRaycast::CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                                      dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask, bool includeDynamic,
                                      int32_t maxCandidates, int32_t queryTriggerInteraction, bool keepInitialOverlaps)
{
    ppd::Box region;
    if (maxCandidates <= 0 || !ppd::RegionOf(groups, particleCount, ppd::CollisionStart, ppd::CollisionEnd, region))
        return;
    dynamic_array<ppd::Candidate> candidates(kMemTempAlloc);
    candidates.reserve(static_cast<size_t>(maxCandidates));
    ppd::CollectCandidates(region, static_cast<size_t>(maxCandidates), layerMask, includeDynamic,
                           queryTriggerInteraction, candidates);
    if (candidates.empty())
        return;
    for (int32_t particle = 0; particle < particleCount; particle++)
    {
        const ParticleCollisionQueryGroup& group = groups[particle / 4];
        const int lane = particle % 4;
        const physx::Vec3 start = ppd::CollisionStart(group, lane);
        const physx::Vec3 end = ppd::CollisionEnd(group, lane);
        const ppd::Box swept = ppd::SweptBox(start, end, group.radius[lane]);
        const float length = (end - start).Magnitude();
        const physx::Vec3 direction = length > ppd::kShortTravel ? (end - start) * (1.0f / length) : physx::Vec3();
        ParticleCollisionHit hit;
        if (ppd::SweepParticle(candidates, swept, start, direction, length, group.radius[lane], keepInitialOverlaps,
                               hit))
        {
            hit.particleIndex = group.index[lane];
            hits.push_back(hit);
        }
    }
}

void PhysXRaycast::TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t particleCount,
                                                 Object* const* colliders, int32_t colliderCount)
{
    ppd::Box region;
    if (!ppd::RegionOf(groups, particleCount, ppd::TriggerStart, ppd::TriggerEnd, region))
        return;
    dynamic_array<ppd::Candidate> candidates(kMemTempAlloc);
    for (int32_t i = 0; i < colliderCount; i++)
    {
        const auto* collider = static_cast<const Collider*>(colliders[i]);
        GameObject* gameObject = collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || collider->GetShape() == nullptr)
            continue;
        const ppd::Box bounds = ppd::ShapeBounds(*collider->GetShape());
        if (bounds.Overlaps(region))
            candidates.push_back({collider->GetShape(), bounds});
    }
    const auto sweptOf = [groups](int32_t particle)
    {
        const ParticleTriggerQueryGroup& group = groups[particle / 4];
        const int lane = particle % 4;
        return ppd::SweptBox(ppd::TriggerStart(group, lane), ppd::TriggerEnd(group, lane), group.radius[lane]);
    };
    for (int32_t first = 0; first < particleCount; first += 4)
    {
        // Lanes past the count are never read: the last group may carry anything there.
        const int32_t last = std::min(first + 4, particleCount);
        bool reachable = false;
        for (int32_t particle = first; particle < last && !reachable; particle++)
        {
            for (const ppd::Candidate& candidate : candidates)
                reachable = reachable || candidate.bounds.Overlaps(sweptOf(particle));
        }
        // A group whose lanes reach no collider keeps its result words.
        if (!reachable)
            continue;
        for (int32_t particle = first; particle < last; particle++)
        {
            ParticleTriggerQueryGroup& group = groups[particle / 4];
            const int lane = particle % 4;
            const physx::Vec3 start = ppd::TriggerStart(group, lane);
            const physx::Vec3 end = ppd::TriggerEnd(group, lane);
            const ppd::Box swept = sweptOf(particle);
            const float length = (end - start).Magnitude();
            const physx::Vec3 direction =
                length > ppd::kShortTravel ? (end - start) * (1.0f / length) : physx::Vec3(0.0f, 1.0f, 0.0f);
            bool touches = false;
            for (size_t c = 0; c < candidates.size() && !touches; c++)
            {
                const physx::Shape& shape = *candidates[c].shape;
                physx::GeometryHit hit;
                touches = candidates[c].bounds.Overlaps(swept) &&
                          physx::GeometryQuery::SweepSphere(group.radius[lane], start, direction, length,
                                                            shape.GetGeometry(), shape.GetWorldPose(), false, hit);
            }
            group.result[lane] = touches ? 1 : 0;
        }
    }
}
