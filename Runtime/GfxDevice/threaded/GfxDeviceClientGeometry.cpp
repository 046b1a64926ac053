#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

void GfxDeviceClient::ScheduleGeometryJobs(JobFunction jobFunction, GeometryJob* jobs, int32_t count)
{
    // The render thread reads the records in place, so the whole list is in the stream at once.
    if (count < 0 || (count > 0 && jobs == nullptr) || !FitsOnePiece(uint64_t(count) * sizeof(GeometryJob)))
    {
        ErrorString("ScheduleGeometryJobs: the job list does not fit a device command");
        return;
    }
    WriteCommand(WorkerCommand::ScheduleGeometryJobs);
    m_Writer.Write(jobFunction);
    m_Writer.Write(count);
    for (int32_t i = 0; i < count; ++i)
        m_Writer.Write(jobs[i]);
    m_Writer.Publish();
}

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
    WriteCommand(WorkerCommand::EndGeometryJob);
    m_Writer.Write(fence & IndexAllocator::kIndexMask);
}

void GfxDeviceClient::EndAllGeometryJobs()
{
    m_GeometryJobs.FreeAllFences();
    EncodeEndAllGeometryJobs();
}

void GfxDeviceClient::BeginDynamicBatch(const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
                                        VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                                        GfxPrimitiveType topology)
{
    WriteCommand(WorkerCommand::BeginDynamicBatch);
    m_Writer.Write(BeginDynamicBatchArgs{drawRecord != nullptr ? *drawRecord : 0u, channelMask, stride, declaration,
                                         uint64_t(int64_t(maxVertices)), uint64_t(int64_t(maxIndices)),
                                         int32_t(topology)});
}
