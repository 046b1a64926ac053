#include <algorithm>
#include <numeric>

#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/ImmediateMode.h"

#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/Clock.h"

namespace
{
constexpr size_t kMinGeometryJobEntries = 128;

bool CoverSlot(dynamic_array<GeometryJobEntry>& table, uint32_t fence)
{
    const size_t needed = size_t(fence & IndexAllocator::kIndexMask) + 1;
    return table.size() >= needed || table.resize_fill(needed, GeometryJobEntry());
}

uint32_t LeastCommonMultiple(uint32_t a, uint32_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a / std::gcd(a, b) * b;
}
} // namespace

void GfxDeviceBase::ScheduleGeometryJobs(JobFunction jobFunction, GeometryJob* jobs, int32_t count)
{
    m_GeometryJobs.reserve(std::max(kMinGeometryJobEntries, m_GeometryJobs.size()));
    JobBatchDispatcher batch;
    for (int32_t i = 0; i < count; ++i)
    {
        GeometryJob& job = jobs[i];
        if (!CoverSlot(m_GeometryJobs, job.fence))
            continue;
        GeometryJobEntry& entry = m_GeometryJobs[job.fence & IndexAllocator::kIndexMask];
        void* vertices = nullptr;
        void* indices = nullptr;
        if (job.vertexBuffer != nullptr)
        {
            vertices = BeginBufferWrite(job.vertexBuffer, job.vertexOffset, job.vertexBytes);
            if (vertices != nullptr)
            {
                entry.vertexBuffer = job.vertexBuffer;
                entry.vertexBytes = job.vertexBytes;
            }
        }
        if (job.indexBuffer != nullptr)
        {
            indices = BeginBufferWrite(job.indexBuffer, job.indexOffset, job.indexBytes);
            if (indices != nullptr)
            {
                entry.indexBuffer = job.indexBuffer;
                entry.indexBytes = job.indexBytes;
            }
        }
        job.data->vertices = vertices;
        job.data->indices = indices;
        job.data->vertexBytes = job.vertexBytes;
        job.data->indexBytes = job.indexBytes;
        batch.ScheduleJob(entry.fence, jobFunction, job.data, JobGroupHandle());
    }
    batch.Kick();
}

void GfxDeviceBase::ScheduleDynamicGeometryJobs(JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                                                DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                                                DynamicVBOChunkHandle* outChunk)
{
    m_GeometryJobs.reserve(std::max(kMinGeometryJobEntries, m_GeometryJobs.size()));
    DynamicGeometryJob* jobs = set->jobs;
    uint32_t stride = count > 0 ? uint32_t(jobs[0].vertexStride) : 0;
    for (int32_t i = 1; i < count; ++i)
        stride = LeastCommonMultiple(stride, uint32_t(jobs[i].vertexStride));
    // Each job starts at a multiple of its own stride inside the shared chunk.
    uint64_t totalBytes = 0;
    uint32_t totalIndices = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint64_t jobStride = uint64_t(std::max(0, jobs[i].vertexStride));
        const uint64_t start = jobStride != 0 ? (totalBytes + jobStride - 1) / jobStride * jobStride : totalBytes;
        totalBytes = start + jobStride * uint64_t(std::max(0, jobs[i].vertexCount));
        totalIndices += uint32_t(std::max(0, jobs[i].indexCount));
    }
    const uint32_t vertices = stride != 0 ? uint32_t((totalBytes + stride - 1) / stride) : 0;
    // The caller's handle stays when it is current: behind a client the chunk is filed under the handle
    // the main thread reserved and draws later.
    outChunk->vertices = nullptr;
    outChunk->indices = nullptr;
    // A buffer without storage for the chunk leaves its pointers null.
    if (vertices != 0 || totalIndices != 0)
    {
        if (DynamicVBO* buffer = AcquireDynamicVertexBuffer(*this))
            buffer->GetChunk(stride, vertices, totalIndices, topology, *outChunk);
    }
    m_CurrentDynamicChunk = *outChunk;
    GeometryJobEntry* entry = nullptr;
    if (CoverSlot(m_GeometryJobs, set->fence))
    {
        entry = &m_GeometryJobs[set->fence & IndexAllocator::kIndexMask];
        if (outChunk->vertices != nullptr || outChunk->indices != nullptr)
        {
            entry->dynamicVertexCount = int32_t(vertices);
            entry->dynamicIndexCount = int32_t(totalIndices);
        }
    }

    uint64_t offset = 0;
    uint32_t indexOffset = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        DynamicGeometryJob& job = jobs[i];
        const uint64_t jobStride = uint64_t(std::max(0, job.vertexStride));
        const uint64_t start = jobStride != 0 ? (offset + jobStride - 1) / jobStride * jobStride : offset;
        offset = start + jobStride * uint64_t(std::max(0, job.vertexCount));
        job.vertices = job.vertexCount > 0 && outChunk->vertices != nullptr
                           ? static_cast<uint8_t*>(outChunk->vertices) + start
                           : nullptr;
        job.indices = job.indexCount > 0 && outChunk->indices != nullptr ? outChunk->indices + indexOffset : nullptr;
        indexOffset += uint32_t(std::max(0, job.indexCount));
    }
    JobGroupHandle fence;
    ScheduleParallelJob(fence, jobFunction, set, count, cleanup);
    if (entry != nullptr)
        entry->fence = fence;
}

void GfxDeviceBase::EndGeometryJobEntry(GeometryJobEntry& entry)
{
    if (entry.vertexBuffer != nullptr || entry.indexBuffer != nullptr)
    {
        WaitForJobGroup(entry.fence);
        if (entry.vertexBuffer != nullptr)
            EndBufferWrite(entry.vertexBuffer, entry.vertexBytes);
        if (entry.indexBuffer != nullptr)
            EndBufferWrite(entry.indexBuffer, entry.indexBytes);
        entry.vertexBuffer = nullptr;
        entry.indexBuffer = nullptr;
    }
    else if (entry.dynamicVertexCount != 0 || entry.dynamicIndexCount != 0)
    {
        WaitForJobGroup(entry.fence);
        DynamicVBO* buffer = AcquireDynamicVertexBuffer(*this);
        if (buffer != nullptr && buffer->IsChunkCurrent(m_CurrentDynamicChunk))
        {
            buffer->ReleaseChunk(m_CurrentDynamicChunk, uint32_t(entry.dynamicVertexCount),
                                 uint32_t(entry.dynamicIndexCount));
            m_CurrentDynamicChunk = DynamicVBOChunkHandle{};
        }
        entry.dynamicVertexCount = 0;
        entry.dynamicIndexCount = 0;
    }
}

bool GfxDeviceBase::FreeGeometryJobFence(uint32_t fence)
{
    if (fence == 0 || !m_JobFenceIds.IsValid(fence))
        return false;
    m_JobFenceIds.Free(fence);
    return true;
}

void GfxDeviceBase::EndGeometryJobSlot(uint32_t slot)
{
    slot &= IndexAllocator::kIndexMask;
    if (slot < m_GeometryJobs.size())
        EndGeometryJobEntry(m_GeometryJobs[slot]);
}

void GfxDeviceBase::EndGeometryJob(uint32_t fence)
{
    if (FreeGeometryJobFence(fence))
        EndGeometryJobSlot(fence);
}

void GfxDeviceBase::EndAllGeometryJobs()
{
    for (GeometryJobEntry& entry : m_GeometryJobs)
        EndGeometryJobEntry(entry);
    m_JobFenceIds.FreeAll();
}

void GfxDeviceBase::BeginDynamicBatch(const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
                                      VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                                      GfxPrimitiveType topology)
{
    DynamicBatchState& batch = m_DynamicBatch;
    batch.startTicks = MachAbsoluteTime();
    batch.drawRecord = drawRecord != nullptr ? *drawRecord : 0;
    batch.channelMask = channelMask;
    batch.stride = stride;
    batch.declaration = declaration;
    batch.maxVertices = maxVertices;
    batch.topology = topology;
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.vertexCount = 0;
    batch.indexCount = 0;
    batch.pieces = 0;
    batch.chunk = DynamicVBOChunkHandle{};
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(*this);
    batch.open = buffer != nullptr &&
                 buffer->GetChunk(uint32_t(stride), uint32_t(maxVertices), uint32_t(batch.maxIndices),
                                  topology == kPrimitiveQuads ? kPrimitiveTriangles : topology, batch.chunk);
    batch.vertexWrite = static_cast<uint8_t*>(batch.chunk.vertices);
    batch.indexWrite = batch.chunk.indices;
}

void GfxDeviceBase::AddDynamicBatchGeometry(const Matrix4x4f& matrix, const BatchVertexSource& source,
                                            int32_t firstVertex, int32_t vertexCount, const uint16_t* indices,
                                            int32_t indexCount)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.open)
        return;
    int32_t written;
    if (batch.topology == kPrimitiveQuads)
    {
        const int32_t quads = indexCount / 4;
        if (!m_QuadIndexScratch.resize(size_t(quads) * 6))
            return;
        uint16_t* triangles = m_QuadIndexScratch.data();
        for (int32_t quad = 0; quad < quads; ++quad)
        {
            const uint16_t* q = indices + quad * 4;
            const uint16_t corners[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            std::copy(corners, corners + 6, triangles + quad * 6);
        }
        written =
            CopyIndicesWithOffset(batch.indexWrite, triangles, 0, quads * 6, firstVertex, batch.vertexCount, false);
    }
    else
        written = CopyIndicesWithOffset(batch.indexWrite, indices, 0, indexCount, firstVertex, batch.vertexCount,
                                        batch.topology == kPrimitiveTriangleStrip);
    const int32_t vertices =
        TransformBatchVertices(batch.vertexWrite, matrix, source, firstVertex, vertexCount, batch.channelMask);
    batch.indexWrite += written;
    batch.vertexWrite += size_t(vertices) * size_t(batch.stride);
    batch.indexCount += written;
    batch.vertexCount += vertices;
    ++batch.pieces;
}

void GfxDeviceBase::EndDynamicBatch(uint32_t cullFlipValue)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.open)
        return;
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(*this);
    buffer->ReleaseChunk(batch.chunk, uint32_t(batch.vertexCount), uint32_t(batch.indexCount));
    Matrix4x4f identity;
    identity.MakeIdentity();
    SetWorldMatrixWithCullFlip(identity, cullFlipValue);
    buffer->DrawChunk(batch.chunk, &batch.drawRecord, batch.channelMask, batch.declaration, nullptr, 0);
    batch.chunk = DynamicVBOChunkHandle{};

    m_Stats.dynamicBatches += 1;
    m_Stats.dynamicBatchedDraws += batch.pieces;
    m_Stats.dynamicBatchedVertices += batch.vertexCount;
    m_Stats.dynamicBatchTicks += int64_t(MachAbsoluteTime() - batch.startTicks);
    // Quads were written as triangle lists.
    const GfxPrimitiveType written = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    m_Stats.dynamicBatchedPrimitives += PrimitiveCount(written, batch.indexCount);
    batch.open = false;
}
