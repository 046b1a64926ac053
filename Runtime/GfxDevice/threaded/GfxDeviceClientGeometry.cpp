#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

void GfxDeviceClient::ScheduleDynamicGeometryJobs(JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                                                  DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                                                  DynamicVBOChunkHandle* outChunk)
{
    *outChunk = AcquireDynamicVertexBuffer(*this)->IssueChunkHandle();
    EncodeScheduleDynamicGeometryJobs(jobFunction, cleanup, set, count, topology, outChunk);
}

void GfxDeviceClient::EndGeometryJob(uint32_t fence)
{
    if (!m_GeometryJobs.FreeFence(fence))
        return;
    // The render thread's device ends the job by its slot in the table.
    EncodeEndGeometryJob(fence & IndexAllocator::kIndexMask);
}

void GfxDeviceClient::EndAllGeometryJobs()
{
    m_GeometryJobs.FreeAllFences();
    EncodeEndAllGeometryJobs();
}
