#include "Runtime/Physics2D/Components/Physics2DQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DQueryFilter.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Dynamics/b2WorldCallbacks.h"
#include "Runtime/Transform/Transform.h"

namespace physics2dqueriesdetail
{
float WorldZ(const Collider2D& collider)
{
    const auto* transform = static_cast<const Transform*>(collider.GetGameObject().FindTransform());
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

class Raycast2DQuery final : public b2RayCastCallback
{
public:
    Raycast2DQuery(const QueryFilter& filter, const Vector2f& start, dynamic_array<RaycastHit2D>& hits)
        : m_Filter(filter), m_Start(start), m_Hits(hits)
    {
    }

    // 1 for every hit, kept or not, so every instance along the whole segment is heard.
    float ReportRayHit(b2ShapeInstance* instance, b2Vector2 point, b2Vector2 normal, float fraction) override
    {
        Collider2D* collider = m_Filter.Accept(*instance);
        if (collider == nullptr)
            return static_cast<Collider2D*>(instance->userData) == m_Filter.ignore ? 1.0f : -1.0f;
        RaycastHit2D hit;
        hit.centroid = hit.point = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.distance = fraction > 0.0f ? Magnitude(hit.point - m_Start) : 0.0f;
        hit.fraction = fraction;
        hit.collider = collider;
        for (RaycastHit2D& existing : m_Hits)
        {
            if (existing.collider == collider)
            {
                if (existing.fraction > fraction)
                    existing = hit;
                return 1.0f;
            }
        }
        m_Hits.push_back(hit);
        return 1.0f;
    }

private:
    QueryFilter m_Filter;
    Vector2f m_Start;
    dynamic_array<RaycastHit2D>& m_Hits;
};

class OverlapPointQuery2D final : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const QueryFilter& filter, const Vector2f& point, dynamic_array<Collider2D*>& colliders)
        : m_Filter(filter), m_Point(point.x, point.y), m_Colliders(colliders)
    {
    }

    bool ReportShapeInstance(b2ShapeInstance* instance) override
    {
        Collider2D* collider = m_Filter.Accept(*instance);
        if (collider == nullptr || std::find(m_Colliders.begin(), m_Colliders.end(), collider) != m_Colliders.end())
            return true;
        if (instance->shape->ContainsPoint(instance->body->transform, m_Point))
            m_Colliders.push_back(collider);
        return true;
    }

private:
    QueryFilter m_Filter;
    b2Vector2 m_Point;
    dynamic_array<Collider2D*>& m_Colliders;
};

// The planar ray with its start hits, sorted by fraction: what both ray queries share.
void CastPlanarRay(const Vector2f& start, const Vector2f& end, const QueryFilter& filter, bool startInside,
                   dynamic_array<RaycastHit2D>& hits)
{
    const Vector2f travel = end - start;
    const bool moves = SqrMagnitude(travel) > kSmallestSquaredLength;
    if (startInside)
    {
        dynamic_array<Collider2D*> inside(kMemTempAlloc);
        OverlapPointAll2D(start, filter.layerMask, filter.ignore, inside, filter.depths.minimum, filter.depths.maximum);
        const Vector2f normal = moves ? Normalised(start - end) : Vector2f(0.0f, 0.0f);
        for (Collider2D* collider : inside)
            hits.push_back({start, start, normal, 0.0f, 0.0f, collider});
    }
    b2PhysicsWorld* world = GetWorld2D();
    if (moves && world != nullptr)
    {
        Raycast2DQuery query(filter, start, hits);
        world->CastWorldRay(&query, b2Vector2(start.x, start.y), b2Vector2(end.x, end.y));
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

bool QueriesStartInColliders()
{
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings == nullptr || settings->GetQueriesStartInColliders();
}
} // namespace physics2dqueriesdetail

namespace p2q = physics2dqueriesdetail;

int32_t Raycast2D(const Vector2f& start, const Vector2f& direction, int32_t layerMask, const Collider2D* ignore,
                  bool startInside, RaycastHit2D* results, int32_t capacity, float distance, float minDepth,
                  float maxDepth)
{
    if (capacity <= 0)
        return 0;
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const Vector2f unit = p2q::Normalised(direction);
    Vector2f end = start + unit * (infinite ? p2q::kInfiniteDistance : distance);
    if (!std::isfinite(Magnitude(end - start)))
        end = start + unit * p2q::kInfiniteDistance;
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    p2q::CastPlanarRay(start, end, p2q::MakeFilter(layerMask, ignore, minDepth, maxDepth),
                       startInside || p2q::QueriesStartInColliders(), hits);
    const int32_t count = std::min(capacity, static_cast<int32_t>(hits.size()));
    for (int32_t i = 0; i < count; ++i)
    {
        results[i] = hits[i];
        if (infinite)
            results[i].fraction *= p2q::kInfiniteDistance;
    }
    return count;
}

int32_t GetRayIntersection2D(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                             const Collider2D* ignore, dynamic_array<RaycastHit2D>& hits, float distance)
{
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float reach = infinite ? p2q::kInfiniteDistance : distance;
    const float length = Magnitude(direction);
    if (!(length > 0.0f))
        return 0;
    const Vector3f unit = direction / length;
    const float endZ = origin.z + unit.z * reach;
    if (std::fabs(origin.z - endZ) <= p2q::kFlatDepth)
        return 0;
    const Vector2f start(origin.x, origin.y);
    const Vector2f planar(unit.x, unit.y);
    dynamic_array<RaycastHit2D> planarHits(kMemTempAlloc);
    p2q::CastPlanarRay(start, start + planar * reach, p2q::MakeFilter(layerMask, ignore, origin.z, endZ), true,
                       planarHits);
    const bool ascending = endZ > origin.z;
    std::sort(planarHits.begin(), planarHits.end(),
              [ascending](const RaycastHit2D& a, const RaycastHit2D& b)
              {
                  const float za = p2q::WorldZ(*static_cast<Collider2D*>(a.collider));
                  const float zb = p2q::WorldZ(*static_cast<Collider2D*>(b.collider));
                  return ascending ? za < zb : za > zb;
              });
    int32_t count = 0;
    for (const RaycastHit2D& planarHit : planarHits)
    {
        const auto& collider = *static_cast<Collider2D*>(planarHit.collider);
        if (std::fabs(unit.z) <= p2q::kFlatDepth)
            continue;
        const float t = (p2q::WorldZ(collider) - origin.z) / unit.z;
        if (t <= 0.0f)
            continue;
        const Vector2f point = start + planar * t;
        if (!collider.OverlapPointCollider(point))
            continue;
        RaycastHit2D hit = planarHit;
        hit.point = point;
        hit.distance = hit.fraction = infinite ? t : t / distance;
        hits.push_back(hit);
        ++count;
    }
    return count;
}

int32_t OverlapPointAll2D(const Vector2f& point, int32_t layerMask, const Collider2D* ignore,
                          dynamic_array<Collider2D*>& colliders, float minDepth, float maxDepth)
{
    colliders.clear();
    b2PhysicsWorld* world = GetWorld2D();
    if (world == nullptr)
        return 0;
    p2q::OverlapPointQuery2D query(p2q::MakeFilter(layerMask, ignore, minDepth, maxDepth), point, colliders);
    b2Aabb box;
    box.lower = box.upper = b2Vector2(point.x, point.y);
    world->QueryBoxShapeInstances(&query, box);
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return p2q::WorldZ(*a) < p2q::WorldZ(*b); });
    return static_cast<int32_t>(colliders.size());
}

Collider2D* OverlapPoint2D(const Vector2f& point, int32_t layerMask, const Collider2D* ignore, float minDepth,
                           float maxDepth)
{
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    OverlapPointAll2D(point, layerMask, ignore, colliders, minDepth, maxDepth);
    return colliders.empty() ? nullptr : colliders[0];
}
