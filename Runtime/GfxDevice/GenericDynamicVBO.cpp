#include "Runtime/GfxDevice/GenericDynamicVBO.h"

#include <algorithm>

#include "Runtime/GfxDevice/DefaultVertexStreams.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"

namespace
{
constexpr size_t kReservedChunkRecords = 64;
constexpr size_t kReservedPoolBuffers = 8;
// Index offsets stay 4-aligned, which both devices' index bindings accept.
constexpr uint32_t kChunkIndexAlignment = 4;
constexpr int32_t kMaxVertexStreams = 4;

uint64_t RoundUpToMultiple(uint64_t value, uint64_t multiple)
{
    return multiple != 0 ? (value + multiple - 1) / multiple * multiple : value;
}

uint64_t NextPowerOfTwo64(uint64_t value)
{
    uint64_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}
} // namespace

GenericDynamicVBO::GenericDynamicVBO(GfxDeviceBase& device, int32_t bufferMode, uint32_t vertexChunkBytes,
                                     uint32_t indexChunkBytes)
    : m_Device(device), m_BufferMode(bufferMode), m_Vertices(kGfxBufferTargetVertex, vertexChunkBytes),
      m_Indices(kGfxBufferTargetIndex, indexChunkBytes)
{
    m_Vertices.buffers.reserve(kReservedPoolBuffers);
    m_Indices.buffers.reserve(kReservedPoolBuffers);
    for (dynamic_array<DynamicVBOChunk>& table : m_MainChunks)
        table.reserve(kReservedChunkRecords);
    m_RenderChunks.reserve(kReservedChunkRecords);
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    for (Pool* pool : {&m_Vertices, &m_Indices})
        for (GfxBuffer* buffer : pool->buffers)
            m_Device.DeleteBuffer(buffer);
}

dynamic_array<DynamicVBOChunk>& GenericDynamicVBO::TableOf(uint32_t frameTag)
{
    return (frameTag & kRenderThreadTag) != 0 ? m_RenderChunks : m_MainChunks[frameTag & 1];
}

DynamicVBOChunk* GenericDynamicVBO::GetChunkInfo(const DynamicVBOChunkHandle& chunk, bool create)
{
    if (chunk.sequence < 0)
        return nullptr;
    dynamic_array<DynamicVBOChunk>& table = TableOf(chunk.frameTag);
    const size_t slot = size_t(chunk.sequence);
    if (slot >= table.size())
    {
        // Slots between the last record and this one belong to chunks of other buffers or never filled.
        DynamicVBOChunk gap;
        gap.topology = static_cast<GfxPrimitiveType>(-1);
        if (!create || !table.resize_fill(slot + 1, gap))
            return nullptr;
    }
    return &table[slot];
}

void GenericDynamicVBO::AdvanceFrame(int32_t frame)
{
    DynamicVBO::AdvanceFrame(frame);
    m_MainChunks[uint32_t(frame) & 1].clear();
    m_RenderChunks.clear();
    for (Pool* pool : {&m_Vertices, &m_Indices})
    {
        if (pool->current != -1)
            pool->current = 0;
        pool->writeOffset = 0;
    }
}

bool GenericDynamicVBO::EnsureBufferSize(GfxBuffer& buffer, uint32_t request)
{
    uint64_t newSize = 0;
    if (m_BufferMode != kSubAllocatedMode)
        newSize = uint64_t(buffer.size) != request ? request : 0;
    else if (uint64_t(buffer.size) < request)
        newSize = NextPowerOfTwo64(request);
    if (newSize != 0)
        m_Device.UpdateBufferData(&buffer, m_BufferMode, 1, int64_t(newSize), nullptr, 0);
    // A device that cannot hold the size leaves the buffer as it was.
    return uint64_t(buffer.size) >= request;
}

void* GenericDynamicVBO::AllocateStorage(Pool& pool, uint32_t bytes, uint32_t alignment, GfxBuffer*& buffer,
                                         uint32_t& offset)
{
    uint64_t start = 0;
    if (m_BufferMode == kSubAllocatedMode && pool.current != -1)
    {
        start = RoundUpToMultiple(pool.writeOffset, alignment);
        // Chunks are filled into the current buffer while they fit strictly inside it.
        const GfxBuffer* current =
            size_t(pool.current) < pool.buffers.size() ? pool.buffers[size_t(pool.current)] : nullptr;
        if (current == nullptr || start + bytes >= uint64_t(current->size))
        {
            ++pool.current;
            start = 0;
        }
    }
    else
    {
        ++pool.current;
        start = 0;
    }
    if (start > UINT32_MAX)
        return nullptr;
    pool.writeOffset = uint32_t(start);
    if (size_t(pool.current) >= pool.buffers.size())
    {
        GfxBuffer* created =
            pool.target == kGfxBufferTargetIndex ? m_Device.CreateIndexBuffer() : m_Device.CreateVertexBuffer();
        if (created == nullptr)
        {
            --pool.current;
            return nullptr;
        }
        if (!pool.buffers.push_back(created))
        {
            m_Device.DeleteBuffer(created);
            --pool.current;
            return nullptr;
        }
    }
    GfxBuffer& target = *pool.buffers[size_t(pool.current)];
    if (!EnsureBufferSize(target, std::max(bytes, pool.minimumBytes)))
        return nullptr;
    buffer = &target;
    offset = pool.writeOffset;
    return m_Device.BeginBufferWrite(&target, offset, bytes);
}

void* GenericDynamicVBO::GetVertexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk)
{
    DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr)
        return nullptr;
    return AllocateStorage(m_Vertices, bytes, info->stride, info->vertexBuffer, info->vertexByteOffset);
}

uint16_t* GenericDynamicVBO::GetIndexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk)
{
    DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr)
        return nullptr;
    return static_cast<uint16_t*>(
        AllocateStorage(m_Indices, bytes, kChunkIndexAlignment, info->indexBuffer, info->indexByteOffset));
}

void GenericDynamicVBO::CommitChunk(const DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount)
{
    DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr)
        return;
    const uint32_t vertexBytes = info->stride * vertexCount;
    const uint32_t indexBytes = indexCount * 2;
    if (info->vertexBuffer != nullptr)
    {
        m_Vertices.writeOffset = info->vertexByteOffset + vertexBytes;
        m_Device.EndBufferWrite(info->vertexBuffer, vertexBytes);
    }
    if (info->indexBuffer != nullptr)
    {
        m_Indices.writeOffset = info->indexByteOffset + indexBytes;
        m_Device.EndBufferWrite(info->indexBuffer, indexBytes);
    }
}

void GenericDynamicVBO::DrawChunkRanges(const DynamicVBOChunkHandle& chunk, const uint32_t* shaderChannels,
                                        uint32_t availableChannels, VertexDeclaration* declaration,
                                        DrawBuffersRange* ranges, int32_t rangeCount, uint32_t stride)
{
    const DynamicVBOChunk* info = GetChunkInfo(chunk, false);
    if (info == nullptr || info->vertexBuffer == nullptr || stride == 0)
        return;
    VertexStreamSource streams[kMaxVertexStreams] = {{info->vertexBuffer, stride}};
    int32_t streamCount = 1;
    // A vertex start that falls inside a vertex begins at the next whole one.
    const auto toVertices = [&](uint32_t bytes)
    { return uint32_t((uint64_t(info->vertexByteOffset) + bytes + stride - 1) / stride); };
    uint32_t vertexEnd = 0;
    for (int32_t i = 0; i < rangeCount; ++i)
    {
        DrawBuffersRange& range = ranges[i];
        if (info->indexBuffer != nullptr)
        {
            range.firstIndexByte += info->indexByteOffset;
            range.baseVertex = toVertices(range.baseVertex);
        }
        else
            range.firstVertex = toVertices(range.firstVertex);
        vertexEnd = std::max(vertexEnd, range.baseVertex + range.firstVertex + range.vertexCount);
    }
    const uint32_t requested = shaderChannels != nullptr ? *shaderChannels : availableChannels;
    AddDefaultStreams(m_Device, streams, streamCount, kMaxVertexStreams, int32_t(vertexEnd), requested,
                      availableChannels);
    m_Device.DrawBuffers(info->indexBuffer, streams, streamCount, ranges, rangeCount, declaration, requested);
}
