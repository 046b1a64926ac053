#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

// The client hands out the job fences, so the ends name the table's slots rather than fences of this device.

bool GfxDeviceWorker::DecodeEndGeometryJob(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    device.EndGeometryJobSlot(reader.Read<uint32_t>());
    return true;
}

bool GfxDeviceWorker::DecodeScheduleGeometryJobs(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto jobFunction = reader.Read<JobFunction>();
    const int32_t count = std::max(reader.Read<int32_t>(), 0);
    m_GeometryJobs.resize(size_t(count));
    for (GeometryJob& job : m_GeometryJobs)
    {
        job = reader.Read<GeometryJob>();
        job.vertexBuffer = RealBuffer(job.vertexBuffer);
        job.indexBuffer = RealBuffer(job.indexBuffer);
    }
    if (reader.Failed())
        return true;
    device.ScheduleGeometryJobs(jobFunction, m_GeometryJobs.data(), count);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeBeginDynamicBatch(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const BeginDynamicBatchArgs args = reader.Read<BeginDynamicBatchArgs>();
    if (reader.Failed())
        return true;
    device.BeginDynamicBatch(&args.drawRecord, args.channelMask, args.stride,
                             ResolveVertexDeclaration(device, args.declaration), int32_t(args.maxVertices),
                             int32_t(args.maxIndices), static_cast<GfxPrimitiveType>(args.topology));
    return true;
}
