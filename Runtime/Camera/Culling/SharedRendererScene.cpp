#include "Runtime/Camera/Culling/SharedRendererScene.h"

#include <new>

#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"

SharedRendererScene* SharedRendererScene::Create()
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(SharedRendererScene), 16);
    return memory != nullptr ? new (memory) SharedRendererScene(kMemTempJobAlloc) : nullptr;
}

SharedRendererScene::~SharedRendererScene()
{
    WaitForJobGroup(lightListsFence);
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
