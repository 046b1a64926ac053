#include "Runtime/Camera/Culling/SharedRendererScene.h"

#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
SharedObjectFreeList<SharedRendererScene>& FreeScenes()
{
    static SharedObjectFreeList<SharedRendererScene> list(kMemRenderer);
    return list;
}
} // namespace

SharedRendererScene::SharedRendererScene(MemLabel label)
    : visibleNodes(label), commandBufferNodes(label), reflectionProbeData(label)
{
    visibleLights.lights = dynamic_array<VisibleLight>(label);
    lightLists.lightIndices = dynamic_array<LightImportance>(label);
    lightLists.lightIndexOffsets = dynamic_array<int32_t>(label);
    lightListsJob.offsets = dynamic_array<int32_t>(label);
    for (dynamic_array<LightImportance>& entries : lightListsJob.entries)
        entries = dynamic_array<LightImportance>(label);
}

SharedRendererScene* SharedRendererScene::Create()
{
    return FreeScenes().TakeOrMake(kMemRenderer);
}

SharedRendererScene::~SharedRendererScene()
{
    WaitForJobGroup(lightListsFence);
}

void SharedRendererScene::LastReferenceDropped(MemLabel)
{
    WaitForJobGroup(lightListsFence);
    visibleNodes.Clear();
    commandBufferNodes.Clear();
    visibleLights.Clear();
    lightLists.lightIndices.clear();
    lightLists.lightIndexOffsets.clear();
    lightListsJob.nodes = nullptr;
    lightListsJob.nodeCount = 0;
    lightListsJob.lights = nullptr;
    lightListsJob.needsLights = nullptr;
    lightListsJob.rangeCount = 0;
    lightListsJob.output = nullptr;
    for (dynamic_array<LightImportance>& entries : lightListsJob.entries)
        entries.clear();
    lightListsJob.offsets.clear();
    reflectionProbeData.cubeBoxes.clear();
    reflectionProbeData.cubeInfos.clear();
    reflectionProbeData.cardFrames.clear();
    reflectionProbeData.cardInfos.clear();
    reflectionProbeData.defaultBlend = ReflectionProbeBlendInfo();
    FreeScenes().Give(this);
}

void SharedRendererScene::ScheduleLightLists(int32_t renderingPath)
{
    lightListsJob.nodes = visibleNodes.GetNodeCount() != 0 ? &visibleNodes.GetNode(0) : nullptr;
    lightListsJob.nodeCount = visibleNodes.GetNodeCount();
    lightListsJob.lights = &visibleLights;
    lightListsJob.renderingPath = renderingPath;
    const LightProbeContext probes = CaptureLightProbeContext();
    lightListsJob.probeInterpolationAvailable = probes.InterpolationAvailable();
    lightListsJob.explicitProbesAvailable = probes.ExplicitDataAvailable();
    lightListsJob.output = &lightLists;
    ScheduleForwardLightLists(lightListsJob, lightListsFence, GetJobWorkerCount());
}

void SharedRendererScene::WaitForLightLists()
{
    WaitForJobGroupKeepHandle(lightListsFence);
}
