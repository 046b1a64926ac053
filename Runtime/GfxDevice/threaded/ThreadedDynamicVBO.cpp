#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"

#include <algorithm>

#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

// The handles are the main thread's, which the render thread's buffer files its chunks under.
ThreadedDynamicVBO::ThreadedDynamicVBO(GfxDeviceClient& device) : DynamicVBO(kMainThreadHandles), m_Device(device) {}

DynamicVBO* ThreadedDynamicVBO::RealBuffer() const
{
    return AcquireDynamicVertexBuffer(m_Device.ConcreteDevice());
}

void ThreadedDynamicVBO::FreeArrays()
{
    m_Vertices.release();
    m_Indices.release();
}

bool ThreadedDynamicVBO::GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                                  DynamicVBOChunkHandle& chunk)
{
    if (!m_Device.IsRecording())
    {
        DynamicVBO* real = RealBuffer();
        return real != nullptr && real->GetChunk(stride, maxVertices, maxIndices, topology, chunk);
    }
    m_Stride = stride;
    m_Topology = topology;
    chunk = IssueChunkHandle();
    // The command's byte counts are 32-bit.
    const uint64_t vertexBytes = uint64_t(stride) * maxVertices;
    bool valid = vertexBytes <= UINT32_MAX && uint64_t(maxIndices) * 2 <= UINT32_MAX;
    if (valid && maxVertices != 0)
    {
        valid = m_Vertices.resize(size_t(vertexBytes), true) && m_Vertices.data() != nullptr;
        chunk.vertices = valid ? m_Vertices.data() : nullptr;
    }
    if (valid && maxIndices != 0)
    {
        valid = m_Indices.resize(maxIndices, true);
        chunk.indices = valid ? m_Indices.data() : nullptr;
    }
    if (!valid)
    {
        chunk.vertices = nullptr;
        chunk.indices = nullptr;
        FreeArrays();
    }
    m_ChunkValid = valid;
    return valid;
}

void ThreadedDynamicVBO::ReleaseChunk(DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_Device.IsRecording())
    {
        if (DynamicVBO* real = RealBuffer())
            real->ReleaseChunk(chunk, vertexCount, indexCount);
        return;
    }
    // Counts beyond the arrays were never written: they would send bytes from past them.
    const uint32_t vertexRoom = m_ChunkValid && m_Stride != 0 ? uint32_t(m_Vertices.size() / m_Stride) : 0;
    const uint32_t indexRoom = m_ChunkValid ? uint32_t(m_Indices.size()) : 0;
    m_VertexCount = std::min(vertexCount, vertexRoom);
    const uint32_t indices = std::min(indexCount, indexRoom);
    m_ChunkValid = false;
    if (m_VertexCount == 0 || (indices == 0 && !m_Indices.empty()))
    {
        // The render thread never hears of the chunk, so a draw of it has nothing to send either.
        m_VertexCount = 0;
        FreeArrays();
        return;
    }
    GfxCommandWriter& writer = m_Device.m_Writer;
    writer.WriteCommand(WorkerCommand::DynamicVBOChunk);
    writer.Write(DynamicVBOChunkArgs{m_Stride, m_VertexCount, indices, int32_t(m_Topology), chunk});
    writer.WriteStreamed(m_Vertices.data(), m_Stride * m_VertexCount);
    if (indices != 0)
        writer.WriteStreamed(m_Indices.data(), indices * 2);
    writer.Publish();
    FreeArrays();
}

void ThreadedDynamicVBO::DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels,
                                   uint32_t availableChannels, VertexDeclaration* declaration,
                                   const ChunkDrawRange* ranges, int32_t rangeCount)
{
    m_Device.BeforeDrawCall();
    if (!m_Device.IsRecording())
    {
        GfxDevice& real = m_Device.ConcreteDevice();
        if (DynamicVBO* buffer = RealBuffer())
            buffer->DrawChunk(chunk, shaderChannels, availableChannels, ResolveVertexDeclaration(real, declaration),
                              ranges, rangeCount);
        return;
    }
    const bool ranged = ranges != nullptr && rangeCount > 0;
    if ((ranged ? ranges[0].vertexCount : m_VertexCount) == 0)
        return;
    GfxCommandWriter& writer = m_Device.m_Writer;
    writer.WriteCommand(WorkerCommand::DynamicVBODraw);
    writer.Write(DynamicVBODrawArgs{int32_t(shaderChannels != nullptr ? *shaderChannels : availableChannels),
                                    int32_t(availableChannels), declaration, chunk, ranged ? rangeCount : 0});
    for (int32_t i = 0; ranged && i < rangeCount; ++i)
        writer.Write(ranges[i]);
    writer.Publish();
}
