#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A chunk of per-frame vertex and index memory, owned by the caller. The handle part (sequence, frame tag)
// names the chunk in its buffer's bookkeeping; it is current while its sequence is set and its frame tag
// (low 31 bits) is the buffer's frame. The top bit of the tag marks a handle made by a render-thread buffer.
struct DynamicVBOChunkHandle
{
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    int32_t sequence = -1;
    uint32_t frameTag = 0;
};
static_assert(sizeof(DynamicVBOChunkHandle) == 24);

// What a buffer keeps of one chunk between its request and its draws.
struct DynamicVBOChunk
{
    bool indexed = false;
    uint32_t stride = 0;
    // Requested at GetChunk, replaced by the counts written at ReleaseChunk.
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t vertexByteOffset = 0;
    uint32_t indexByteOffset = 0;
};

// The device's per-frame dynamic geometry buffer. The device makes it on first use (CreateDynamicVertexBuffer)
// and owns it; only the thread that drives the device touches it, except for handles, which any thread may
// reserve. The base issues handles, emulates quads on devices without them and turns draws of a chunk into
// device draw ranges; an implementation provides the storage and the draw.
//
// A caller: GetChunk, write at most the requested counts, ReleaseChunk with the counts written, then any
// number of DrawChunk calls in the same frame. One chunk is open at a time.
class DynamicVBO
{
public:
    // Which handle counter a buffer takes its handles from.
    enum HandleCounter
    {
        kMainThreadHandles,
        kRenderThreadHandles,
    };

    // Set in the frame tag of a handle made by a render-thread buffer.
    static constexpr uint32_t kRenderThreadTag = 0x80000000u;

    // Render-thread handles unless made on the main thread.
    DynamicVBO();
    explicit DynamicVBO(HandleCounter counter);
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Fills the chunk's write pointers for at most maxVertices of the stride and maxIndices; false (pointers
    // null) when no storage can be had. A handle of the current frame is kept, any other replaced.
    virtual bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                          DynamicVBOChunkHandle& chunk);
    // Ends the writes of the counts used; counts beyond the request are cut to it.
    virtual void ReleaseChunk(DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount);
    // Draws through the device with the shader's channels (*shaderChannels, its first word the mask the shader
    // reads); availableChannels is the mask of channels the vertices carry, and the device's default streams
    // stand in for the others. Ranges are in bytes inside the chunk (null: the whole chunk); the chunk's own
    // topology and one instance are drawn.
    virtual void DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels,
                           uint32_t availableChannels, VertexDeclaration* declaration, const ChunkDrawRange* ranges,
                           int32_t rangeCount);
    // Starts the next frame of handles: handles of earlier frames stop being current.
    virtual void AdvanceFrame(int32_t frame);
    // The bookkeeping record of the chunk, made (the table grown) when create is set; none in the base.
    virtual DynamicVBOChunk* GetChunkInfo(const DynamicVBOChunkHandle& /*chunk*/, bool /*create*/) { return nullptr; }
    // Write pointers into storage for the chunk; null when there is none.
    virtual void* GetVertexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) = 0;
    virtual uint16_t* GetIndexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) = 0;
    // Issues the draw of ranges that carry the chunk's topology, their vertex starts still bytes inside the
    // chunk (the implementation makes them absolute in place); stride is the first range's.
    virtual void DrawChunkRanges(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels,
                                 uint32_t availableChannels, VertexDeclaration* declaration, DrawBuffersRange* ranges,
                                 int32_t rangeCount, uint32_t stride) = 0;
    // Ends the writes of the chunk's storage.
    virtual void CommitChunk(const DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) = 0;

    // A handle for a chunk filled later, pointers null; from any thread.
    DynamicVBOChunkHandle IssueChunkHandle();
    bool IsHandleCurrent(const DynamicVBOChunkHandle& chunk) const;
    // The main thread's frame number before the increment; the main thread's handle sequence starts again.
    // Called once per frame on the main thread, which passes the result to AdvanceDynamicBufferFrame.
    static uint32_t NextMainFrame();

private:
    bool EmulatesQuads(GfxPrimitiveType topology) const;
    void ConvertQuadChunk(DynamicVBOChunkHandle& chunk, DynamicVBOChunk& info);
    uint32_t CurrentFrame() const;

    HandleCounter m_Counter;
    // The source indices of a quad chunk, until its release turns them into triangles.
    dynamic_array<uint16_t> m_QuadIndices{kMemGfxDevice};
};
