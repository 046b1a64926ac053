// The manager's scene queries over the process scene.
#include <limits>

#include "Platform/PhysX/Scene.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/Physics/CastFilter.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace physicsqueriesdetail
{
// The ray-all query's touches, batch by batch; queries run on the main thread only.
constexpr uint32_t kTouchBufferCount = 128;
physx::RaycastHit s_TouchBuffer[kTouchBufferCount];

constexpr uint16_t kRayQueryFlags =
    physx::kQueryStatic | physx::kQueryDynamic | physx::kQueryPrefilter | physx::kQueryPostfilter;

physx::Vec3 EngineVector(const Vector3f& v)
{
    return physx::Vec3(v.x, v.y, v.z);
}

Vector3f ToVector(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

float FiniteDistance(float maxDistance)
{
    return maxDistance == std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::max() : maxDistance;
}

physx::HitFlags RayHitFlags(const PhysicsManager& manager)
{
    const physx::HitFlags flags = physx::kHitPosition | physx::kHitNormal | physx::kHitDistance | physx::kHitUV;
    return manager.GetQueriesHitBackfaces() ? physx::HitFlags(flags | physx::kHitMeshBothSides) : flags;
}

RaycastHit ConvertEngineRaycastHit(const physx::RaycastHit& hit)
{
    RaycastHit converted{};
    converted.point = ToVector(hit.position);
    converted.normal = ToVector(hit.normal);
    // Boxes and spheres have no faces, and no collider of this module has a mesh.
    converted.faceIndex = -1;
    converted.distance = hit.distance;
    converted.textureCoord = Vector2f(hit.u, hit.v);
    converted.collider = static_cast<Collider*>(hit.shape->userData);
    return converted;
}

// Hands every touch on to the output, batch by batch.
class RaycastCallback final : public physx::PxHitCallback<physx::RaycastHit>
{
public:
    RaycastCallback(physx::RaycastHit* buffer, uint32_t capacity, dynamic_array<RaycastHit>& output)
        : physx::PxHitCallback<physx::RaycastHit>(buffer, capacity), m_Output(output)
    {
    }
    bool ProcessTouches(const physx::RaycastHit* buffer, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; i++)
            m_Output.push_back(ConvertEngineRaycastHit(buffer[i]));
        return true;
    }

private:
    dynamic_array<RaycastHit>& m_Output;
};

// Hands each overlapping shape that passed the pre-filter to the caller's callback and keeps nothing.
class PostFilteredUserCollector final : public CastFilter
{
public:
    PostFilteredUserCollector(int32_t layerMask, bool hitsTriggers, OverlapCallback& callback)
        : CastFilter(physx::QueryHitType::kTouch, layerMask, hitsTriggers), m_Callback(callback)
    {
    }
    physx::QueryHitType PostFilter(const physx::FilterData&, const physx::QueryHit& hit) override
    {
        m_Callback.OnOverlap(*static_cast<Collider*>(hit.shape->userData), static_cast<const physx::OverlapHit&>(hit));
        return physx::QueryHitType::kNone;
    }

private:
    OverlapCallback& m_Callback;
};
} // namespace physicsqueriesdetail

namespace pqd = physicsqueriesdetail;

bool PhysicsManager::Raycast(const Ray& ray, RaycastHit& hit, int32_t layerMask, QueryTriggerInteraction interaction,
                             float maxDistance)
{
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return false;
    CastFilter filter(physx::QueryHitType::kBlock, layerMask, QueriesHitTriggers(interaction));
    physx::QueryFilterData filterData;
    filterData.flags = pqd::kRayQueryFlags;
    physx::HitBuffer<physx::RaycastHit> result;
    scene->Raycast(pqd::EngineVector(ray.origin), pqd::EngineVector(ray.direction), pqd::FiniteDistance(maxDistance),
                   result, pqd::RayHitFlags(*this), filterData, &filter);
    if (!result.hasBlock || result.block.shape == nullptr)
        return false;
    hit = pqd::ConvertEngineRaycastHit(result.block);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, int32_t layerMask, QueryTriggerInteraction interaction,
                                 float maxDistance)
{
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return false;
    CastFilter filter(physx::QueryHitType::kBlock, layerMask, QueriesHitTriggers(interaction));
    physx::QueryFilterData filterData;
    filterData.flags = pqd::kRayQueryFlags | physx::kQueryAnyHit;
    physx::HitBuffer<physx::RaycastHit> result;
    scene->Raycast(pqd::EngineVector(ray.origin), pqd::EngineVector(ray.direction), pqd::FiniteDistance(maxDistance),
                   result, 0, filterData, &filter);
    return result.hasBlock;
}

const dynamic_array<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, int32_t layerMask,
                                                            QueryTriggerInteraction interaction, float maxDistance)
{
    m_RaycastHits.clear();
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return m_RaycastHits;
    CastFilter filter(physx::QueryHitType::kTouch, layerMask, QueriesHitTriggers(interaction));
    physx::QueryFilterData filterData;
    filterData.flags = pqd::kRayQueryFlags;
    pqd::RaycastCallback result(pqd::s_TouchBuffer, pqd::kTouchBufferCount, m_RaycastHits);
    scene->Raycast(pqd::EngineVector(ray.origin), pqd::EngineVector(ray.direction), pqd::FiniteDistance(maxDistance),
                   result, pqd::RayHitFlags(*this), filterData, &filter);
    return m_RaycastHits;
}

void PhysicsManager::OverlapBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation,
                                int32_t layerMask, QueryTriggerInteraction interaction, OverlapCallback& callback)
{
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return;
    pqd::PostFilteredUserCollector collector(layerMask, QueriesHitTriggers(interaction), callback);
    physx::QueryFilterData filterData;
    filterData.flags = pqd::kRayQueryFlags;
    physx::OverlapHit one;
    physx::HitBuffer<physx::OverlapHit> result(&one, 1);
    const physx::Transform pose(pqd::EngineVector(center), physx::Quat(rotation.x, rotation.y, rotation.z, rotation.w));
    scene->Overlap(physx::BoxGeometry{pqd::EngineVector(halfExtents)}, pose, result, filterData, &collector);
}
