#include "Runtime/GfxDevice/DynamicVBO.h"

#include <algorithm>
#include <atomic>

#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
constexpr uint32_t kFrameBits = 0x7FFFFFFFu;
// Translated ranges of one draw live on the stack up to this count.
constexpr int32_t kChunkRangesOnStack = 62;
constexpr uint32_t kMaxQuadVertices = 65536;

// The handle counters are process-wide: a threaded client issues the main thread's handles and the render
// thread's buffer files its chunks under them. The render thread's frame follows the frame advances in the
// command stream, so it is the main thread's frame of the commands being executed.
std::atomic<uint32_t> s_MainSequence{0};
std::atomic<uint32_t> s_MainFrame{0};
std::atomic<uint32_t> s_RenderSequence{0};
std::atomic<uint32_t> s_RenderFrame{0};
} // namespace

DynamicVBO::DynamicVBO() : DynamicVBO(CurrentThreadIsMainThread() ? kMainThreadHandles : kRenderThreadHandles) {}

DynamicVBO::DynamicVBO(HandleCounter counter) : m_Counter(counter) {}

uint32_t DynamicVBO::NextMainFrame()
{
    s_MainSequence.store(0, std::memory_order_relaxed);
    return s_MainFrame.fetch_add(1, std::memory_order_relaxed);
}

uint32_t DynamicVBO::CurrentFrame() const
{
    return (m_Counter == kRenderThreadHandles ? s_RenderFrame.load(std::memory_order_relaxed)
                                              : s_MainFrame.load(std::memory_order_relaxed)) &
           kFrameBits;
}

DynamicVBOChunkHandle DynamicVBO::IssueChunkHandle()
{
    DynamicVBOChunkHandle handle;
    if (m_Counter == kRenderThreadHandles)
    {
        handle.sequence = int32_t(s_RenderSequence.fetch_add(1));
        handle.frameTag = CurrentFrame() | kRenderThreadTag;
    }
    else
    {
        handle.sequence = int32_t(s_MainSequence.fetch_add(1));
        handle.frameTag = CurrentFrame();
    }
    return handle;
}

bool DynamicVBO::IsHandleCurrent(const DynamicVBOChunkHandle& chunk) const
{
    return chunk.sequence != -1 && (chunk.frameTag & kFrameBits) == CurrentFrame();
}

void DynamicVBO::AdvanceFrame(int32_t frame)
{
    s_RenderSequence.store(0, std::memory_order_relaxed);
    s_RenderFrame.store(uint32_t(frame) + 1, std::memory_order_relaxed);
}

bool DynamicVBO::EmulatesQuads(GfxPrimitiveType topology) const
{
    return topology == kPrimitiveQuads && !GraphicsCapsInstance()->hasNativeQuads;
}

bool DynamicVBO::GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                          DynamicVBOChunkHandle& chunk)
{
    if (!IsHandleCurrent(chunk))
        chunk = IssueChunkHandle();
    chunk.vertices = nullptr;
    chunk.indices = nullptr;
    DynamicVBOChunk* info = GetChunkInfo(chunk, true);
    if (info == nullptr)
        return false;
    *info = DynamicVBOChunk{maxIndices != 0, stride, maxVertices, maxIndices, topology};

    // The storage offsets are 32-bit: a chunk whose byte count does not fit has no storage.
    const uint64_t vertexBytes = uint64_t(stride) * maxVertices;
    uint64_t indexBytes = uint64_t(maxIndices) * 2;
    bool failed = vertexBytes > UINT32_MAX || indexBytes > UINT32_MAX;
    if (!failed && EmulatesQuads(topology))
    {
        // The triangles made of a chunk without indices number its vertices in 16 bits.
        failed = maxIndices == 0 && maxVertices > kMaxQuadVertices;
        // The caller's quad indices wait in CPU memory; the release writes triangles into the storage.
        indexBytes = 0;
        if (!failed && maxIndices != 0)
        {
            failed = !m_QuadIndices.resize(maxIndices);
            chunk.indices = failed ? nullptr : m_QuadIndices.data();
        }
    }
    if (!failed && vertexBytes != 0)
    {
        chunk.vertices = GetVertexSpace(uint32_t(vertexBytes), chunk);
        failed = chunk.vertices == nullptr;
    }
    if (!failed && indexBytes != 0)
    {
        chunk.indices = GetIndexSpace(uint32_t(indexBytes), chunk);
        failed = chunk.indices == nullptr;
    }
    if (!failed)
        return true;
    // What was handed out is closed again; the chunk draws nothing.
    info = GetChunkInfo(chunk, false);
    if (info != nullptr)
        info->vertexCount = info->indexCount = 0;
    CommitChunk(chunk, 0, 0);
    chunk.vertices = nullptr;
    chunk.indices = nullptr;
    return false;
}

void DynamicVBO::ConvertQuadChunk(DynamicVBOChunkHandle& chunk, DynamicVBOChunk& info)
{
    const bool fromIndices = info.indexed;
    const uint32_t count = fromIndices ? info.indexCount : info.vertexCount;
    if (count == 0)
        return;
    const uint32_t quads = count / 4;
    uint16_t* triangles = quads > 0 ? GetIndexSpace(quads * 12, chunk) : nullptr;
    info.indexed = true;
    info.topology = kPrimitiveTriangles;
    // Without index storage the chunk stays indexed with no indices: it draws nothing.
    info.indexCount = triangles != nullptr ? quads * 6 : 0;
    chunk.indices = triangles;
    if (triangles == nullptr)
        return;
    for (uint32_t quad = 0; quad < quads; ++quad)
    {
        uint16_t corners[4];
        for (uint32_t i = 0; i < 4; ++i)
            corners[i] = fromIndices ? m_QuadIndices[quad * 4 + i] : uint16_t(quad * 4 + i);
        const uint16_t written[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
        std::copy(written, written + 6, triangles + quad * 6);
    }
}

void DynamicVBO::ReleaseChunk(DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount)
{
    if (!IsHandleCurrent(chunk))
        return;
    DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr)
        return;
    // More than was asked for has no storage behind it.
    info->vertexCount = std::min(vertexCount, info->vertexCount);
    info->indexCount = std::min(indexCount, info->indexCount);
    if (EmulatesQuads(info->topology))
    {
        ConvertQuadChunk(chunk, *info);
        m_QuadIndices.release();
    }
    CommitChunk(chunk, info->vertexCount, info->indexCount);
}

void DynamicVBO::DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels,
                           uint32_t availableChannels, VertexDeclaration* declaration, const ChunkDrawRange* ranges,
                           int32_t rangeCount)
{
    if (!IsHandleCurrent(chunk))
        return;
    const DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr || info->vertexCount == 0 || (info->indexed && info->indexCount == 0))
        return;
    const ChunkDrawRange whole = {info->stride, 0, info->vertexCount, 0, info->indexCount};
    if (ranges == nullptr || rangeCount <= 0)
    {
        ranges = &whole;
        rangeCount = 1;
    }
    DrawBuffersRange onStack[kChunkRangesOnStack];
    dynamic_array<DrawBuffersRange> onHeap(kMemTempAlloc);
    DrawBuffersRange* translated = onStack;
    if (rangeCount > kChunkRangesOnStack)
    {
        if (!onHeap.resize(size_t(rangeCount)))
            return;
        translated = onHeap.data();
    }
    // Vertex starts stay in bytes here: the implementation adds the chunk's own offset before rounding up.
    for (int32_t i = 0; i < rangeCount; ++i)
    {
        const ChunkDrawRange& range = ranges[i];
        translated[i] =
            info->indexed ? DrawBuffersRange{info->topology,
                                             range.indexByteOffset,
                                             range.indexCount,
                                             range.vertexByteOffset,
                                             0,
                                             range.vertexCount,
                                             0,
                                             0}
                          : DrawBuffersRange{info->topology, 0, 0, 0, range.vertexByteOffset, range.vertexCount, 0, 0};
    }
    DrawChunkRanges(chunk, shaderChannels, availableChannels, declaration, translated, rangeCount, ranges[0].stride);
}
