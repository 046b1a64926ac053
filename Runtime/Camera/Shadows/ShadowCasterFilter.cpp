#include "Runtime/Camera/Shadows/ShadowCasterFilter.h"

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"

namespace
{
template <class Keep> void CompactList(VisibleIndexList& list, Keep keep)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.count; ++i)
        if (keep(list.indices[i]))
            list.indices[kept++] = list.indices[i];
    list.count = kept;
}

Plane FarPlane(const ShadowCullingData& data, float distance)
{
    const Plane& far = data.shadowPlanes[CameraCullingParameters::kFarPlane];
    return Plane(far.m_Normal, distance);
}
} // namespace

bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const RendererSceneItem& entry, const AABB& bounds)
{
    if (entry.renderer == nullptr || entry.layer >= 32)
        return false;
    const RendererData& data = entry.renderer->m_RendererData;
    if ((data.rendererFlags & RendererData::kCastShadowsMask) == 0)
        return false;
    if (filter.excludeLightmapped && data.lightmapIndex != RendererData::kNoLightmap)
        return false;
    if (((1u << entry.layer) & filter.casterLayerMask) == 0)
        return false;
    const ShadowCullingData& shadow = *filter.shadowCullData;
    const float distance = shadow.layerCullDistances[entry.layer];
    if (distance == 0.0f)
        return true;
    if (shadow.sphericalLayerCulling)
        return SqrMagnitude(bounds.m_Center - shadow.position) <= distance * distance;
    // The per-layer distances count from the camera; the near distance moves them onto the far plane.
    const Plane far = FarPlane(shadow, distance + shadow.nearDistance);
    return IntersectAABBPlanes(bounds, &far, 1);
}

bool IsWithinShadowRange(const ShadowCullingData& shadowCullData, const AABB& box)
{
    if (shadowCullData.stableSphereValid != 0)
        return SqrMagnitude(box.m_Center - shadowCullData.stableSphereCenter) <
                   shadowCullData.stableSphereRadiusSquared ||
               IntersectSphereAABB(shadowCullData.stableSphereCenter, shadowCullData.stableSphereRadius, box);
    return IntersectAABBPlanes(box, &shadowCullData.shadowPlanes[CameraCullingParameters::kFarPlane], 1);
}

void CullShadowCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                       const ShadowCasterFilter& filter)
{
    CompactList(list, [&](int32_t i) { return IsShadowCasterCandidate(filter, entries[i], bounds[i]); });
}

void CullPointLightCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                           const ShadowCasterFilter& filter, const Vector3f& lightPosition, float range)
{
    CompactList(list,
                [&](int32_t i)
                {
                    return IsShadowCasterCandidate(filter, entries[i], bounds[i]) &&
                           SqrDistancePointAABB(lightPosition, bounds[i]) < range * range;
                });
}

void CullSpotLightCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                          const ShadowCasterFilter& filter, const SpotCasterVolume& volume)
{
    Matrix4x4f viewProjection = volume.projection;
    viewProjection.MultiplyInPlace(volume.view);
    CompactList(list,
                [&](int32_t i)
                {
                    if (!IsShadowCasterCandidate(filter, entries[i], bounds[i]) ||
                        !IntersectAABBPlanes(bounds[i], volume.planes, 6))
                        return false;
                    const RendererData& data = entries[i].renderer->m_RendererData;
                    Matrix4x4f toLocalClip = viewProjection;
                    toLocalClip.MultiplyInPlace(data.worldMatrix);
                    Plane localPlanes[6];
                    ExtractFrustumPlanes(toLocalClip, localPlanes);
                    return IntersectAABBPlanes(data.localAABB, localPlanes, 6);
                });
}
