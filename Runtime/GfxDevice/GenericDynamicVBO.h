#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDeviceBase;

// The dynamic buffer of the real devices: chunks live in vertex and index buffers made through the device.
// Buffer mode 2 packs the chunks of a frame into a few large buffers (never smaller than the chunk sizes
// given, grown to powers of two); any other mode gives each request a buffer of its own, sized to it. The
// buffers are reused every frame and deleted with the buffer. Used only by the thread that drives the device.
class GenericDynamicVBO : public DynamicVBO
{
public:
    static constexpr int32_t kSubAllocatedMode = 2;

    GenericDynamicVBO(GfxDeviceBase& device, int32_t bufferMode, uint32_t vertexChunkBytes, uint32_t indexChunkBytes);
    ~GenericDynamicVBO() override;

    // Also forgets the chunks of the frame that ended and starts filling the buffers from the first again.
    void AdvanceFrame(int32_t frame) override;
    DynamicVBOChunk* GetChunkInfo(const DynamicVBOChunkHandle& chunk, bool create) override;
    void* GetVertexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override;
    uint16_t* GetIndexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override;
    // Adds the device's default streams for the channels the shader reads that the chunk lacks.
    void DrawChunkRanges(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels, uint32_t availableChannels,
                         VertexDeclaration* declaration, DrawBuffersRange* ranges, int32_t rangeCount,
                         uint32_t stride) override;
    void CommitChunk(const DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) override;

    // The device buffers made so far, for tests and statistics.
    size_t VertexBufferCount() const { return m_Vertices.buffers.size(); }
    size_t IndexBufferCount() const { return m_Indices.buffers.size(); }

private:
    struct Pool
    {
        explicit Pool(GfxBufferTarget target, uint32_t minimumBytes) : target(target), minimumBytes(minimumBytes) {}
        GfxBufferTarget target;
        uint32_t minimumBytes;
        dynamic_array<GfxBuffer*> buffers{kMemGfxDevice};
        int64_t current = -1;
        uint32_t writeOffset = 0;
    };

    // Room for bytes at an offset aligned to alignment; the buffer and offset go into the record.
    void* AllocateStorage(Pool& pool, uint32_t bytes, uint32_t alignment, GfxBuffer*& buffer, uint32_t& offset);
    bool EnsureBufferSize(GfxBuffer& buffer, uint32_t request);
    dynamic_array<DynamicVBOChunk>& TableOf(uint32_t frameTag);

    GfxDeviceBase& m_Device;
    int32_t m_BufferMode;
    Pool m_Vertices;
    Pool m_Indices;
    // Chunks of the main thread's handles by the parity of their frame, and of this buffer's own handles
    // when it lives on the render thread.
    dynamic_array<DynamicVBOChunk> m_MainChunks[2] = {dynamic_array<DynamicVBOChunk>(kMemGfxDevice),
                                                      dynamic_array<DynamicVBOChunk>(kMemGfxDevice)};
    dynamic_array<DynamicVBOChunk> m_RenderChunks{kMemGfxDevice};
};
