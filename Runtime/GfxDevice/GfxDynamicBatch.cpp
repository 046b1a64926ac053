#include "Runtime/GfxDevice/GfxDynamicBatch.h"

#include <algorithm>

#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateMode.h"

void GfxDynamicBatch::Begin(GfxDevice& device, const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
                            VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                            GfxPrimitiveType topology)
{
    OpenBatch& batch = m_Batch;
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
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    batch.open = buffer != nullptr &&
                 buffer->GetChunk(uint32_t(stride), uint32_t(maxVertices), uint32_t(batch.maxIndices),
                                  topology == kPrimitiveQuads ? kPrimitiveTriangles : topology, batch.chunk);
    batch.vertexWrite = static_cast<uint8_t*>(batch.chunk.vertices);
    batch.indexWrite = batch.chunk.indices;
}

void GfxDynamicBatch::Add(const Matrix4x4f& matrix, const BatchVertexSource& source, int32_t firstVertex,
                          int32_t vertexCount, const uint16_t* indices, int32_t indexCount)
{
    OpenBatch& batch = m_Batch;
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

void GfxDynamicBatch::End(GfxDevice& device, GfxDeviceStats& stats, uint32_t cullFlipValue)
{
    OpenBatch& batch = m_Batch;
    if (!batch.open)
        return;
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    buffer->ReleaseChunk(batch.chunk, uint32_t(batch.vertexCount), uint32_t(batch.indexCount));
    Matrix4x4f identity;
    identity.MakeIdentity();
    device.SetWorldMatrixWithCullFlip(identity, cullFlipValue);
    buffer->DrawChunk(batch.chunk, &batch.drawRecord, batch.channelMask, batch.declaration, nullptr, 0);
    batch.chunk = DynamicVBOChunkHandle{};

    stats.dynamicBatches += 1;
    stats.dynamicBatchedDraws += batch.pieces;
    stats.dynamicBatchedVertices += batch.vertexCount;
    stats.dynamicBatchTicks += int64_t(MachAbsoluteTime() - batch.startTicks);
    // Quads were written as triangle lists.
    const GfxPrimitiveType written = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    stats.dynamicBatchedPrimitives += PrimitiveCount(written, batch.indexCount);
    batch.open = false;
}
