#include "Runtime/Camera/RenderLoops/DeferredClassification.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/GfxDevice/RenderNode.h"

bool HasBakedLighting(const RenderNode& node)
{
    return IsLightmapped(node) || NodeUsesLightProbes(node, false, false);
}

bool ReceivesShadows(const RenderNode& node)
{
    return (node.rendererFlags & RendererData::kReceiveShadows) != 0;
}

bool WithinShadowDistance(const RenderObjectRecord& record, const RenderNode& node, const Vector3f& viewRow,
                          float shadowDistance)
{
    const Vector3f& extent = node.worldAABB.m_Extent;
    const float projectedExtent =
        std::fabs(viewRow.x) * extent.x + std::fabs(viewRow.y) * extent.y + std::fabs(viewRow.z) * extent.z;
    return record.viewDepth <= shadowDistance || record.viewDepth - projectedExtent <= shadowDistance;
}

void GrowReceiverBounds(Vector3f& boundsMin, Vector3f& boundsMax, const AABB& box)
{
    const Vector3f min = box.m_Center - box.m_Extent;
    const Vector3f max = box.m_Center + box.m_Extent;
    boundsMin = Vector3f(std::min(boundsMin.x, min.x), std::min(boundsMin.y, min.y), std::min(boundsMin.z, min.z));
    boundsMax = Vector3f(std::max(boundsMax.x, max.x), std::max(boundsMax.y, max.y), std::max(boundsMax.z, max.z));
}
