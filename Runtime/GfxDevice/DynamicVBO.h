#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A chunk of per-frame vertex and index memory; current while its sequence is set and its frame tag is the
// buffer's frame.
struct DynamicVBOChunkHandle
{
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    int32_t sequence = -1;
    uint32_t frameTag = 0;
};

// The device's per-frame dynamic geometry buffer. The device makes it on first use (CreateDynamicVertexBuffer)
// and owns it; only the thread that drives the device touches it.
class DynamicVBO
{
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Fills the chunk's write pointers for at most maxVertices of the stride and maxIndices; false (pointers
    // null) when no storage can be had.
    virtual bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                          DynamicVBOChunkHandle& chunk) = 0;
    // Ends the writes of the bytes used.
    virtual void ReleaseChunk(DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) = 0;
    // One range over the whole chunk when ranges is null.
    virtual void DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* channelMask, uint32_t value,
                           VertexDeclaration* declaration, const DrawBuffersRange* ranges, int32_t rangeCount) = 0;
    virtual void AdvanceFrame(int32_t frame) = 0;
    // The chunk has a handle of this buffer's current frame.
    virtual bool IsChunkCurrent(const DynamicVBOChunkHandle& chunk) const = 0;
};
