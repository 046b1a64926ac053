#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/threaded/WorkerCommand.h"

class GfxDeviceClient;

// The client's dynamic buffer. While the client records, a chunk is CPU memory on the main thread: its
// release sends the bytes to the render thread, whose real buffer takes them under the same handle, and a
// draw sends the draw. Otherwise every call goes to the real buffer at once. The main thread never waits
// for the render thread here. Main thread only; one chunk at a time, obtained, released and drawn while
// the device stays on the same side.
class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& device);

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  DynamicVBOChunkHandle& chunk) override;
    // A chunk without vertices, or without indices when it asked for some, is dropped unsent.
    void ReleaseChunk(DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) override;
    // Nothing is sent when the chunk (or the first range) has no vertices.
    void DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels, uint32_t availableChannels,
                   VertexDeclaration* declaration, const ChunkDrawRange* ranges, int32_t rangeCount) override;

    // The storage is the real buffer's, on the render thread: these are never reached.
    void* GetVertexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    uint16_t* GetIndexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, const uint32_t*, uint32_t, VertexDeclaration*, DrawBuffersRange*,
                         int32_t, uint32_t) override
    {
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}

private:
    // The executing device's buffer, for calls made while the main thread holds the device.
    DynamicVBO* RealBuffer() const;
    void FreeArrays();

    GfxDeviceClient& m_Device;
    dynamic_array<uint8_t> m_Vertices{kMemGfxThread};
    dynamic_array<uint16_t> m_Indices{kMemGfxThread};
    uint32_t m_VertexCount = 0;
    uint32_t m_Stride = 0;
    GfxPrimitiveType m_Topology = kPrimitiveTriangles;
    bool m_ChunkValid = false;
};
