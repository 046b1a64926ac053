#include "Runtime/Core/CoreLoopSteps.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"

void JobQueueFrameStep()
{
    ExecuteOneMainThreadJob();
}

void AllocatorFrameStep()
{
    AllocatorRegistryInstance().FrameMaintenance(false);
}
