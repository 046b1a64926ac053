#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

namespace
{
GfxBuffer* RealBuffer(GfxBuffer* handle)
{
    return handle != nullptr ? static_cast<ThreadedBuffer*>(handle)->real : nullptr;
}
} // namespace

// The client hands out the job fences, so the ends name the table's slots rather than fences of this device.
void GfxDeviceWorker::ExecuteGeometryCommand(WorkerCommand command, GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (command)
    {
    case WorkerCommand::EndAllGeometryJobs:
        device.EndAllGeometryJobs();
        reader.Publish();
        break;
    case WorkerCommand::EndGeometryJob:
        device.EndGeometryJobSlot(reader.Read<uint32_t>());
        break;
    case WorkerCommand::ScheduleGeometryJobs:
    {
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
            break;
        device.ScheduleGeometryJobs(jobFunction, m_GeometryJobs.data(), count);
        reader.Publish();
        break;
    }
    case WorkerCommand::ScheduleDynamicGeometryJobs:
    {
        const ScheduleDynamicGeometryJobsArgs args = reader.Read<ScheduleDynamicGeometryJobsArgs>();
        DynamicVBOChunkHandle chunk = reader.Read<DynamicVBOChunkHandle>();
        if (reader.Failed())
            break;
        device.ScheduleDynamicGeometryJobs(args.jobFunction, args.cleanup, args.set, args.count,
                                           static_cast<GfxPrimitiveType>(args.topology), &chunk);
        reader.Publish();
        break;
    }
    case WorkerCommand::BeginDynamicBatch:
    {
        const BeginDynamicBatchArgs args = reader.Read<BeginDynamicBatchArgs>();
        if (reader.Failed())
            break;
        device.BeginDynamicBatch(&args.drawRecord, args.channelMask, args.stride,
                                 ResolveVertexDeclaration(device, args.declaration), int32_t(args.maxVertices),
                                 int32_t(args.maxIndices), static_cast<GfxPrimitiveType>(args.topology));
        break;
    }
    case WorkerCommand::AddDynamicBatchGeometry:
    {
        const AddDynamicBatchGeometryArgs& args = reader.Read<AddDynamicBatchGeometryArgs>();
        if (reader.Failed())
            break;
        Matrix4x4f matrix;
        std::memcpy(matrix.GetPtr(), args.matrix.values, sizeof(args.matrix.values));
        device.AddDynamicBatchGeometry(matrix, args.source, args.firstVertex, args.vertexCount, args.indices,
                                       args.indexCount);
        reader.Publish();
        break;
    }
    case WorkerCommand::EndDynamicBatch:
        device.EndDynamicBatch(reader.Read<uint32_t>());
        reader.Publish();
        break;
    default:
        break;
    }
}
