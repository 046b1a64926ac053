#include "Runtime/Camera/RenderLoops/ForwardLightLists.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace forwardlightlistsdetail
{
constexpr uint16_t kFirstNonLightmapIndex = 0xFFFE;
constexpr float kShadowedDirectionalFactor = 16.0f;

bool BoxesOverlap(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(a.m_Center[axis] - b.m_Center[axis]) >= a.m_Extent[axis] + b.m_Extent[axis])
            return false;
    return true;
}

float LightRange(const VisibleLight& light)
{
    return light.lightType == kLightArea ? light.light->m_AreaRange : light.range;
}

// The node's local box against the spot light's frustum, carried into the node's space.
bool NodeInSpotFrustum(const RenderNode& node, const VisibleLight& light)
{
    const SharedLightData& data = *light.light;
    const float range = LightRange(light);
    Matrix4x4f projection;
    projection.MakePerspectiveCotan(data.m_SpotCotangent, std::max(range * 0.00001f, 0.0001f), range);
    Matrix4x4f flip;
    flip.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f m;
    MultiplyMatrices4x4(projection.GetPtr(), flip.GetPtr(), m.GetPtr());
    MultiplyMatrices4x4(m.GetPtr(), data.m_WorldToLocal.GetPtr(), m.GetPtr());
    MultiplyMatrices4x4(m.GetPtr(), node.worldMatrix.GetPtr(), m.GetPtr());
    Plane planes[6];
    ExtractFrustumPlanes(m, planes);
    return IntersectAABBPlanes(node.localAABB, planes, 6);
}

bool LightReachesNode(const RenderNode& node, const VisibleLight& light)
{
    switch (light.lightType)
    {
    case kLightDirectional:
        return true;
    case kLightSpot:
        return BoxesOverlap(node.worldAABB, light.bounds) && NodeInSpotFrustum(node, light);
    default:
    {
        const float range = LightRange(light);
        return SqrDistancePointAABB(light.position, node.worldAABB) < range * range &&
               IntersectSphereTransformedAABB(node.localAABB, node.worldMatrix, int(node.transformType), light.position,
                                              range);
    }
    }
}

float Importance(const RenderNode& node, const VisibleLight& light)
{
    float k = 1.0f;
    if (light.lightType == kLightDirectional)
        k = light.light->m_Shadows.m_Type != 0 ? kShadowedDirectionalFactor : 1.0f;
    else
    {
        const float range = LightRange(light);
        const float a[4] = {SqrMagnitude(light.position - node.worldAABB.m_Center), 0.0f, 0.0f, 0.0f};
        const float b[4] = {range * range, 1.0f, 1.0f, 1.0f};
        float out[4];
        LightAttenuation4(a, b, out);
        k = out[0];
    }
    return light.luminance * k + LightRenderModeBias(light.renderMode);
}

void ListRangeJob(void* userData, unsigned index)
{
    static_cast<ForwardLightListsJob*>(userData)->ListRange(int(index));
}

void CombineJob(void* userData)
{
    static_cast<ForwardLightListsJob*>(userData)->Combine();
}
} // namespace forwardlightlistsdetail

namespace flld = forwardlightlistsdetail;

int ForwardLightListsJob::ConfigureRanges(int workerCount)
{
    const int n = int(nodeCount);
    const int l = int(lights->lights.size());
    const int64_t chunks = (int64_t(n) * l + kPairsPerJob - 1) / kPairsPerJob;
    const int perJob = chunks > 0 ? std::max(1, int(n / chunks)) : 1;
    rangeCount = SplitJobRanges(ranges, n, ComputeJobCountForWorkers(workerCount, n, perJob));
    offsets.resize(nodeCount);
    for (int k = 0; k < rangeCount; ++k)
    {
        entries[k].clear();
        entries[k].reserve(size_t(ranges[k].itemCount) * kReservedLightsPerNode);
    }
    return rangeCount;
}

void ForwardLightListsJob::ListRange(int rangeIndex)
{
    const JobRange& range = ranges[rangeIndex];
    dynamic_array<LightImportance>& out = entries[rangeIndex];
    const VisibleLightList& list = *lights;
    const size_t firstOffscreen = size_t(list.directionalCount + list.spotCount + list.pointCount);
    for (int64_t i = range.startIndex; i < range.startIndex + range.itemCount; ++i)
    {
        const size_t first = out.size();
        uint32_t offset = uint32_t(first);
        const RenderNode& node = nodes[i];
        if (needsLights != nullptr && needsLights[i] == 0)
        {
            offsets[size_t(i)] = int32_t(offset);
            continue;
        }
        const uint32_t layerBit = 1u << node.layer;
        const bool baked =
            node.lightmapIndex < flld::kFirstNonLightmapIndex ||
            (renderingPath != 0 && NodeUsesLightProbes(node, probeInterpolationAvailable, explicitProbesAvailable));
        bool anyOffscreen = false;
        for (size_t l = 0; l < list.lights.size(); ++l)
        {
            const VisibleLight& light = list.lights[l];
            if ((baked && light.bakeState == 1) || (light.cullingMask & layerBit) == 0)
                continue;
            if (!flld::LightReachesNode(node, light))
                continue;
            out.push_back(LightImportance{uint32_t(l), flld::Importance(node, light)});
            anyOffscreen |= l >= firstOffscreen;
        }
        std::sort(out.begin() + first, out.end(),
                  [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
        if (anyOffscreen)
            offset |= ForwardLightLists::kOffscreenBit;
        offsets[size_t(i)] = int32_t(offset);
    }
}

void ForwardLightListsJob::Combine()
{
    size_t total = 0;
    for (int k = 0; k < rangeCount; ++k)
        total += entries[k].size();
    output->lightIndices.clear();
    output->lightIndices.reserve(total);
    output->lightIndexOffsets.resize(nodeCount + 1);
    size_t running = 0;
    for (int k = 0; k < rangeCount; ++k)
    {
        for (int64_t i = ranges[k].startIndex; i < ranges[k].startIndex + ranges[k].itemCount; ++i)
        {
            const uint32_t stored = uint32_t(offsets[size_t(i)]);
            const uint32_t low = (stored & ForwardLightLists::kOffsetMask) + uint32_t(running);
            output->lightIndexOffsets[size_t(i)] = int32_t(low | (stored & ForwardLightLists::kOffscreenBit));
        }
        for (const LightImportance& entry : entries[k])
            output->lightIndices.push_back(entry);
        running += entries[k].size();
    }
    output->lightIndexOffsets[nodeCount] = int32_t(running);
}

void ScheduleForwardLightLists(ForwardLightListsJob& job, JobGroupHandle& handle, int workerCount)
{
    if (job.nodeCount == 0 || job.lights->lights.empty())
        return;
    ScheduleParallelJob(handle, &flld::ListRangeJob, &job, job.ConfigureRanges(workerCount), &flld::CombineJob);
}
