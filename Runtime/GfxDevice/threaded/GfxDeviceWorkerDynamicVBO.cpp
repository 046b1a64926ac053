#include <algorithm>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

// The streamed bytes are always consumed, so a chunk dropped for a lost device or missing storage leaves
// the stream in step.
void GfxDeviceWorker::ExecuteDynamicVBOChunk(GfxCommandReader& reader)
{
    const DynamicVBOChunkArgs args = reader.Read<DynamicVBOChunkArgs>();
    if (reader.Failed())
        return;
    DynamicVBOChunkHandle chunk = args.chunk;
    DynamicVBO* buffer = m_RealDevice->IsValidState() ? AcquireDynamicVertexBuffer(*m_RealDevice) : nullptr;
    const bool obtained = buffer != nullptr && buffer->GetChunk(args.stride, args.vertexCount, args.indexCount,
                                                                static_cast<GfxPrimitiveType>(args.topology), chunk);
    if (!obtained)
    {
        chunk.vertices = nullptr;
        chunk.indices = nullptr;
    }
    reader.ReadStreamed(chunk.vertices, args.stride * args.vertexCount);
    if (args.indexCount != 0)
        reader.ReadStreamed(chunk.indices, args.indexCount * 2);
    if (obtained)
        buffer->ReleaseChunk(chunk, args.vertexCount, args.indexCount);
    reader.Publish();
}

void GfxDeviceWorker::ExecuteDynamicVBODraw(GfxCommandReader& reader)
{
    const DynamicVBODrawArgs args = reader.Read<DynamicVBODrawArgs>();
    m_ChunkRanges.resize(static_cast<size_t>(std::max(args.rangeCount, 0)));
    for (ChunkDrawRange& range : m_ChunkRanges)
        range = reader.Read<ChunkDrawRange>();
    if (!reader.Failed() && m_RealDevice->IsValidState())
    {
        if (DynamicVBO* buffer = AcquireDynamicVertexBuffer(*m_RealDevice))
        {
            const auto channelMask = static_cast<uint32_t>(args.channelMask);
            buffer->DrawChunk(args.chunk, &channelMask, static_cast<uint32_t>(args.value),
                              ResolveVertexDeclaration(*m_RealDevice, args.declaration),
                              m_ChunkRanges.empty() ? nullptr : m_ChunkRanges.data(),
                              static_cast<int32_t>(m_ChunkRanges.size()));
        }
    }
    reader.Publish();
}

bool GfxDeviceWorker::DecodeDynamicVBOChunk(GfxCommandReader& reader)
{
    ExecuteDynamicVBOChunk(reader);
    return true;
}

bool GfxDeviceWorker::DecodeDynamicVBODraw(GfxCommandReader& reader)
{
    ExecuteDynamicVBODraw(reader);
    return true;
}
