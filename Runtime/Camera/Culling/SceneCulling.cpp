#include "Runtime/Camera/Culling/SceneCulling.h"

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"

namespace
{
bool IsInFrustum(const AABB& box, const CameraCullingParameters& parameters)
{
    return IntersectAABBPlaneGroups(box, parameters.packedPlanes, parameters.packedPlaneCount);
}

template <class Keep> void CompactList(VisibleIndexList& list, Keep keep)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.count; ++i)
        if (keep(list.indices[i]))
            list.indices[kept++] = list.indices[i];
    list.count = kept;
}
} // namespace

bool IsEntryCullable(const RendererSceneItem& entry, const CameraCullingParameters& parameters)
{
    if (entry.layer >= 32 || ((1u << entry.layer) & parameters.cullingMask) == 0 || entry.renderer == nullptr ||
        (entry.flags & RendererSceneItem::kRemovalPending) != 0)
        return false;
    if (entry.lodGroupIndex == 0)
        return true;
    const LodVisibility& lod = parameters.lodVisibility;
    // Without a record for the entry's LOD data (its manager is missing) nothing hides it.
    if (entry.lodDataIndex >= lod.dataCount || lod.groupLevels[entry.lodDataIndex] == nullptr)
        return true;
    return (lod.groupLevels[entry.lodDataIndex][entry.lodGroupIndex] & entry.lodMask) != 0;
}

bool IsWithinLayerCullDistance(const RendererSceneItem& entry, const AABB& bounds,
                               const CameraCullingParameters& parameters)
{
    if (entry.layer >= 32)
        return true;
    const float distance = parameters.layerCullDistances[entry.layer];
    switch (parameters.layerCullMode)
    {
    case kLayerCullSpherical:
        return distance == 0.0f || SqrMagnitude(bounds.m_Center - parameters.position) <= distance * distance;
    case kLayerCullPlanar:
    {
        const Plane plane(parameters.cullingPlanes[CameraCullingParameters::kFarPlane].m_Normal, distance);
        return IntersectAABBPlanes(bounds, &plane, 1);
    }
    default:
        return true;
    }
}

size_t CullEntryRange(const RendererSceneItem* entries, size_t first, size_t end,
                      const CameraCullingParameters& parameters, int32_t* out)
{
    size_t kept = 0;
    for (size_t i = first; i < end; ++i)
        if (IsEntryCullable(entries[i], parameters))
            out[kept++] = static_cast<int32_t>(i);
    return kept;
}

size_t CullRangeByFrustum(const AABB* bounds, size_t first, size_t end, const CameraCullingParameters& parameters,
                          int32_t* out)
{
    size_t kept = 0;
    for (size_t i = first; i < end; ++i)
        if (IsInFrustum(bounds[i], parameters))
            out[kept++] = static_cast<int32_t>(i);
    return kept;
}

void CullByFrustum(VisibleIndexList& list, const AABB* bounds, const CameraCullingParameters& parameters)
{
    CompactList(list, [&](int32_t index) { return IsInFrustum(bounds[index], parameters); });
}

void CullByLayerDistance(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                         const CameraCullingParameters& parameters)
{
    CompactList(list,
                [&](int32_t index) { return IsWithinLayerCullDistance(entries[index], bounds[index], parameters); });
}

void CullByCullableAndDistance(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                               const CameraCullingParameters& parameters)
{
    CompactList(list,
                [&](int32_t index)
                {
                    return IsEntryCullable(entries[index], parameters) &&
                           IsWithinLayerCullDistance(entries[index], bounds[index], parameters);
                });
}
