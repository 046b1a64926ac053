#include "Runtime/GfxDevice/GfxGeometryJobTable.h"

#include <algorithm>
#include <numeric>

#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"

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

void GfxGeometryJobTable::Schedule(GfxDevice& device, JobFunction jobFunction, GeometryJob* jobs, int32_t count)
{
    m_Entries.reserve(std::max(kMinGeometryJobEntries, m_Entries.size()));
    JobBatchDispatcher batch;
    for (int32_t i = 0; i < count; ++i)
    {
        GeometryJob& job = jobs[i];
        if (!CoverSlot(m_Entries, job.fence))
            continue;
        GeometryJobEntry& entry = m_Entries[job.fence & IndexAllocator::kIndexMask];
        void* vertices = nullptr;
        void* indices = nullptr;
        if (job.vertexBuffer != nullptr)
        {
            vertices = device.BeginBufferWrite(job.vertexBuffer, job.vertexOffset, job.vertexBytes);
            if (vertices != nullptr)
            {
                entry.vertexBuffer = job.vertexBuffer;
                entry.vertexBytes = job.vertexBytes;
            }
        }
        if (job.indexBuffer != nullptr)
        {
            indices = device.BeginBufferWrite(job.indexBuffer, job.indexOffset, job.indexBytes);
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

void GfxGeometryJobTable::ScheduleDynamic(GfxDevice& device, JobForEachFunction jobFunction,
                                          JobCompletionFunction cleanup, DynamicGeometryJobSet* set, int32_t count,
                                          GfxPrimitiveType topology, DynamicVBOChunkHandle* outChunk)
{
    m_Entries.reserve(std::max(kMinGeometryJobEntries, m_Entries.size()));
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
        if (DynamicVBO* buffer = AcquireDynamicVertexBuffer(device))
            buffer->GetChunk(stride, vertices, totalIndices, topology, *outChunk);
    }
    m_CurrentDynamicChunk = *outChunk;
    GeometryJobEntry* entry = nullptr;
    if (CoverSlot(m_Entries, set->fence))
    {
        entry = &m_Entries[set->fence & IndexAllocator::kIndexMask];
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

void GfxGeometryJobTable::EndEntry(GfxDevice& device, GeometryJobEntry& entry)
{
    if (entry.vertexBuffer != nullptr || entry.indexBuffer != nullptr)
    {
        WaitForJobGroup(entry.fence);
        if (entry.vertexBuffer != nullptr)
            device.EndBufferWrite(entry.vertexBuffer, entry.vertexBytes);
        if (entry.indexBuffer != nullptr)
            device.EndBufferWrite(entry.indexBuffer, entry.indexBytes);
        entry.vertexBuffer = nullptr;
        entry.indexBuffer = nullptr;
    }
    else if (entry.dynamicVertexCount != 0 || entry.dynamicIndexCount != 0)
    {
        WaitForJobGroup(entry.fence);
        DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
        if (buffer != nullptr && buffer->IsHandleCurrent(m_CurrentDynamicChunk))
        {
            buffer->ReleaseChunk(m_CurrentDynamicChunk, uint32_t(entry.dynamicVertexCount),
                                 uint32_t(entry.dynamicIndexCount));
            m_CurrentDynamicChunk = DynamicVBOChunkHandle{};
        }
        entry.dynamicVertexCount = 0;
        entry.dynamicIndexCount = 0;
    }
}

bool GfxGeometryJobTable::FreeFence(uint32_t fence)
{
    if (fence == 0 || !m_FenceIds.IsValid(fence))
        return false;
    m_FenceIds.Free(fence);
    return true;
}

void GfxGeometryJobTable::EndSlot(GfxDevice& device, uint32_t slot)
{
    slot &= IndexAllocator::kIndexMask;
    if (slot < m_Entries.size())
        EndEntry(device, m_Entries[slot]);
}

void GfxGeometryJobTable::EndAll(GfxDevice& device)
{
    for (GeometryJobEntry& entry : m_Entries)
        EndEntry(device, entry);
    m_FenceIds.FreeAll();
}
