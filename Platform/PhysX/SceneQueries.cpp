#include <limits>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/Scene.h"

namespace physx
{
namespace
{
struct RayQuery
{
    Vec3 origin, direction;
    float distance;
    HitFlags flags;
};

struct SweepQuery
{
    float radius;
    Vec3 start, direction;
    float distance;
    HitFlags flags;
};

struct OverlapQuery
{
    const Geometry* geometry;
    Transform pose;
};

float DistanceOf(const LocationHit& hit)
{
    return hit.distance;
}

float DistanceOf(const OverlapHit&)
{
    return 0.0f;
}

// Bounds for culling must stay finite, whatever distance the caller allows.
Vec3 FarPoint(const Vec3& origin, const Vec3& direction, float distance)
{
    return origin + direction * std::fmin(distance, 1e18f);
}

bool TestRay(const void* query, const Shape& shape, const Transform& pose, RaycastHit& hit)
{
    const RayQuery& ray = *static_cast<const RayQuery*>(query);
    GeometryHit geometryHit;
    if (!GeometryQuery::Raycast(ray.origin, ray.direction, ray.distance, shape.GetGeometry(), pose, geometryHit))
        return false;
    hit.position = geometryHit.position;
    hit.normal = geometryHit.normal;
    hit.distance = geometryHit.distance;
    hit.flags = ray.flags & (kHitPosition | kHitNormal | kHitDistance);
    return true;
}

bool TestSweep(const void* query, const Shape& shape, const Transform& pose, SweepHit& hit)
{
    const SweepQuery& sweep = *static_cast<const SweepQuery*>(query);
    GeometryHit geometryHit;
    if (!GeometryQuery::SweepSphere(sweep.radius, sweep.start, sweep.direction, sweep.distance, shape.GetGeometry(),
                                    pose, (sweep.flags & kHitInitialOverlapDepth) != 0, geometryHit))
        return false;
    hit.position = geometryHit.position;
    hit.normal = geometryHit.normal;
    hit.distance = geometryHit.distance;
    hit.flags = sweep.flags & (kHitPosition | kHitNormal | kHitDistance);
    return true;
}

bool TestOverlap(const void* query, const Shape& shape, const Transform& pose, OverlapHit&)
{
    const OverlapQuery& overlap = *static_cast<const OverlapQuery*>(query);
    return GeometryQuery::Overlap(*overlap.geometry, overlap.pose, shape.GetGeometry(), pose);
}
} // namespace

void Scene::UpdateQueryTree() const
{
    if (!m_QueryTreeNeedsBuild && !m_QueryTreeNeedsRefit)
        return;
    m_QueryBounds.resize(m_Proxies.size());
    for (size_t i = 0; i < m_Proxies.size(); ++i)
        m_QueryBounds[i] = m_Proxies[i].bounds;
    if (m_QueryTreeNeedsBuild)
        m_QueryTree.Build(m_QueryBounds.data(), static_cast<uint32_t>(m_QueryBounds.size()));
    else
        m_QueryTree.Refit(m_QueryBounds.data());
    m_QueryTreeNeedsBuild = m_QueryTreeNeedsRefit = false;
}

template <class Hit>
bool Scene::RunQuery(const QueryRegion& region, PxHitCallback<Hit>& hits, uint16_t queryFlags,
                     const FilterData& queryData, PxQueryFilterCallback* filter, HitFlags hitFlags,
                     bool (*test)(const void*, const Shape&, const Transform&, Hit&), const void* query) const
{
    hits.hasBlock = false;
    hits.nbTouches = 0;
    Vector<Hit> touches;
    float blockDistance = std::numeric_limits<float>::infinity();
    bool stopped = false;
    const auto visit = [&](uint32_t slot)
    {
        const Proxy& proxy = m_Proxies[slot];
        const Shape& shape = *proxy.shape;
        const bool isStatic = proxy.actor->GetType() == ActorType::kRigidStatic;
        if (stopped || !(shape.GetFlags() & kSceneQueryShape) ||
            !(queryFlags & (isStatic ? kQueryStatic : kQueryDynamic)))
            return;
        QueryHitType type = QueryHitType::kBlock;
        HitFlags flags = hitFlags;
        if ((queryFlags & kQueryPrefilter) && filter)
            type = filter->PreFilter(queryData, &shape, proxy.actor, flags);
        if (type == QueryHitType::kNone)
            return;
        Hit hit;
        if (!test(query, shape, shape.GetWorldPose(), hit))
            return;
        hit.actor = proxy.actor;
        hit.shape = proxy.shape;
        if ((queryFlags & kQueryPostfilter) && filter)
            type = filter->PostFilter(queryData, hit);
        if (type == QueryHitType::kNone)
            return;
        if (queryFlags & kQueryAnyHit)
        {
            hits.block = hit;
            hits.hasBlock = true;
            stopped = true;
            return;
        }
        if (type == QueryHitType::kTouch)
            touches.push_back(hit);
        else if (DistanceOf(hit) < blockDistance)
        {
            hits.block = hit;
            hits.hasBlock = true;
            blockDistance = DistanceOf(hit);
        }
    };
    UpdateQueryTree();
    if (region.ray)
        m_QueryTree.VisitRay(region.origin, region.direction, region.length, visit);
    else
        m_QueryTree.VisitBox(region.box, visit);
    uint32_t buffered = 0;
    for (const Hit& touch : touches)
    {
        if (hits.maxNbTouches == 0)
            break;
        if (DistanceOf(touch) > blockDistance)
            continue;
        hits.touches[buffered++] = touch;
        if (buffered < hits.maxNbTouches)
            continue;
        hits.nbTouches = buffered;
        buffered = 0;
        if (!hits.ProcessTouches(hits.touches, hits.nbTouches))
            break;
    }
    if (buffered > 0)
    {
        hits.nbTouches = buffered;
        hits.ProcessTouches(hits.touches, buffered);
    }
    hits.FinalizeQuery();
    return hits.HasAnyHits();
}

bool Scene::Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, PxHitCallback<RaycastHit>& hits,
                    HitFlags hitFlags, const QueryFilterData& filterData, PxQueryFilterCallback* filter) const
{
    if (!origin.IsFinite() || !unitDirection.IsFinite() || std::fabs(unitDirection.MagnitudeSquared() - 1.0f) > 1e-3f ||
        !(distance >= 0.0f))
    {
        PHYSX_REPORT(kInvalidParameter,
                     "Scene::Raycast: the ray needs a finite origin, a unit direction and a distance");
        return false;
    }
    const RayQuery ray{origin, unitDirection, distance, hitFlags};
    QueryRegion region;
    region.ray = true;
    region.origin = origin;
    region.direction = unitDirection;
    region.length = distance;
    return RunQuery<RaycastHit>(region, hits, filterData.flags, filterData.data, filter, hitFlags, TestRay, &ray);
}

bool Scene::Sweep(const Geometry& geometry, const Transform& pose, const Vec3& unitDirection, float distance,
                  PxHitCallback<SweepHit>& hits, HitFlags hitFlags, const QueryFilterData& filterData,
                  PxQueryFilterCallback* filter) const
{
    if (geometry.GetType() != GeometryType::kSphere || !geometry.IsValid() || !pose.IsValid() ||
        std::fabs(unitDirection.MagnitudeSquared() - 1.0f) > 1e-3f || !(distance >= 0.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "Scene::Sweep: sweeps take a valid sphere, a unit direction and a distance");
        return false;
    }
    const float r = geometry.Sphere().radius;
    const SweepQuery sweep{r, pose.p, unitDirection, distance, hitFlags};
    QueryRegion region;
    region.box = Bounds3::CenterExtents(pose.p, Vec3(r, r, r));
    region.box.Include(Bounds3::CenterExtents(FarPoint(pose.p, unitDirection, distance), Vec3(r, r, r)));
    return RunQuery<SweepHit>(region, hits, filterData.flags, filterData.data, filter, hitFlags, TestSweep, &sweep);
}

bool Scene::Overlap(const Geometry& geometry, const Transform& pose, PxHitCallback<OverlapHit>& hits,
                    const QueryFilterData& filterData, PxQueryFilterCallback* filter) const
{
    if ((geometry.GetType() != GeometryType::kSphere && geometry.GetType() != GeometryType::kBox) ||
        !geometry.IsValid() || !pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "Scene::Overlap: overlaps take a valid sphere or box at a valid pose");
        return false;
    }
    const OverlapQuery overlap{&geometry, pose};
    QueryRegion region;
    region.box = GeometryQuery::GetWorldBounds(geometry, pose);
    return RunQuery<OverlapHit>(region, hits, filterData.flags, filterData.data, filter, 0, TestOverlap, &overlap);
}
} // namespace physx
