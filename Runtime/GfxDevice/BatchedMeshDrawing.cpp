#include "Runtime/GfxDevice/BatchedMeshDrawing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/InstancedDraw.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace
{
constexpr uint32_t kMaxStaticBatchIndices = 49152;
constexpr uint32_t kMaxDynamicBatchVertices = 65535;
constexpr uint32_t kMaxDynamicBatchIndices = 32000;
constexpr uint32_t kMaxDynamicSetIndices = 31999;
constexpr uint32_t kMaxJobsPerSet = 88;
constexpr uint32_t kMaxPiecesPerJob = 64;
constexpr uint32_t kCopiedChannelsMask = 0x7C; // colour and texture coordinates 0-3
constexpr uint32_t kMeshRendererType = 1;
constexpr uint32_t kFirstMeshDataType = 9;
constexpr size_t kStackRanges = 2015 / sizeof(DrawBuffersRange);

uint32_t RendererType(const RenderNode& node)
{
    return node.GetRendererType();
}

const MeshNodeBatchSource* SourceOf(const RenderNode& node)
{
    return static_cast<const MeshNodeBatchSource*>(node.customData);
}

SharedMeshBatchData* MeshOf(const RenderNode& node)
{
    const MeshNodeBatchSource* source = SourceOf(node);
    return source != nullptr ? source->mesh : nullptr;
}

const void* StaticBatchOf(const RenderNode& node)
{
    const MeshNodeBatchSource* source = SourceOf(node);
    return source != nullptr ? source->staticBatch : nullptr;
}

int32_t StaticBatchIdOf(const RenderNode& node)
{
    const MeshNodeBatchSource* source = SourceOf(node);
    return source != nullptr ? source->staticBatchId : 0;
}

const SharedMeshBatchData* AdditionalStreamsOf(const RenderNode& node)
{
    const MeshNodeBatchSource* source = SourceOf(node);
    return source != nullptr && RendererType(node) == kMeshRendererType ? source->additionalStreams : nullptr;
}

// Type 1 without additional streams, or a type that carries shared mesh data only.
bool HasPlainMeshData(const RenderNode& node)
{
    const uint32_t type = RendererType(node);
    return MeshOf(node) != nullptr &&
           ((type == kMeshRendererType && AdditionalStreamsOf(node) == nullptr) || type >= kFirstMeshDataType);
}

const SubMeshRange* SubMeshOf(const SharedMeshBatchData& mesh, uint32_t index)
{
    if (mesh.subMeshCount == 0)
        return nullptr;
    return &mesh.subMeshes[std::min(index, mesh.subMeshCount - 1)];
}

uint32_t StripExtra(const SubMeshRange& subMesh, uint32_t extra)
{
    return subMesh.topology == kPrimitiveTriangleStrip ? extra : 0u;
}

// Triangle-list index count of a sub-mesh as a dynamic batch writes it.
uint32_t BatchedIndexCount(const SubMeshRange& subMesh)
{
    return subMesh.topology == kPrimitiveQuads ? subMesh.indexCount / 4 * 6 : subMesh.indexCount;
}

bool SameCopiedFormats(const SharedMeshBatchData& a, const SharedMeshBatchData& b, uint32_t mask)
{
    for (int channel = kVertexChannelColor; channel <= kVertexChannelTexCoord3; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& x = a.vertices.channels[channel];
        const ChannelInfo& y = b.vertices.channels[channel];
        if (x.format != y.format || x.dimension != y.dimension)
            return false;
    }
    return true;
}

void DrawStaticBatch(GfxDevice& device, const Matrix4x4f& world, const RenderNode* queue, const BatchEntry* items,
                     uint32_t count, const MeshDrawBuffers& buffers, uint32_t channelFlags)
{
    device.MarkBatchScope(GfxDevice::kBatchScopeStatic);
    device.SetWorldMatrixWithCullFlip(world, 0);
    const bool useTriangleForm = device.HasActiveShaderStage(4) || device.HasActiveShaderStage(5);

    DrawBuffersRange stackRanges[kStackRanges];
    dynamic_array<DrawBuffersRange> heapRanges(kMemTempAlloc);
    DrawBuffersRange* ranges = stackRanges;
    if (count > kStackRanges)
    {
        if (!heapRanges.resize(count))
            return;
        ranges = heapRanges.data();
    }
    uint32_t rangeCount = 0;
    const SubMeshRange* previous = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        const SubMeshRange& subMesh = *SubMeshOf(*MeshOf(queue[items[i].nodeIndex]), items[i].subMeshIndex);
        const bool merges = previous != nullptr &&
                            subMesh.firstByte == previous->firstByte + 2 * previous->indexCount &&
                            subMesh.topology == previous->topology &&
                            (subMesh.topology == kPrimitiveTriangles || subMesh.topology == kPrimitiveQuads);
        if (merges)
        {
            DrawBuffersRange& range = ranges[rangeCount - 1];
            range.indexCount += subMesh.indexCount;
            const uint32_t end =
                std::max(range.firstVertex + range.vertexCount, subMesh.firstVertex + subMesh.vertexCount);
            range.firstVertex = std::min(range.firstVertex, subMesh.firstVertex);
            range.vertexCount = end - range.firstVertex;
        }
        else
        {
            const bool triangleForm = (!useTriangleForm && subMesh.topology == kPrimitiveQuads) ||
                                      (useTriangleForm && subMesh.topology == kPrimitiveTriangleStrip);
            ranges[rangeCount++] = DrawBuffersRange{triangleForm ? kPrimitiveTriangles : subMesh.topology,
                                                    triangleForm ? subMesh.triangleFirstByte : subMesh.firstByte,
                                                    triangleForm ? subMesh.triangleIndexCount : subMesh.indexCount,
                                                    0,
                                                    subMesh.firstVertex,
                                                    subMesh.vertexCount,
                                                    0,
                                                    0};
        }
        previous = &subMesh;
    }
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, ranges, int(rangeCount),
                       buffers.declaration, channelFlags);
    device.MarkBatchScope(GfxDevice::kBatchScopeEnd);
}

// One mesh piece of a dynamic batch job.
struct DynamicBatchPiece
{
    Matrix4x4f world;
    const BatchVertexSource* source;
    const uint16_t* indices; // null when the sub-mesh lies outside the index data
    uint32_t indexCount;
    uint32_t firstVertex;
    uint32_t vertexCount;
};

struct DynamicBatchJobData
{
    DynamicBatchPiece pieces[kMaxPiecesPerJob];
    uint32_t pieceCount;
    GfxPrimitiveType topology;
    uint32_t vertexBase; // the job's first vertex within the chunk
    uint32_t channelMask;
    uint32_t stride;
};

// A job set and its jobs' data in one block, sized for the jobs the batch can use: room for a full
// set (over half a megabyte) would be mostly unused. Drawn blocks wait in the free blocks for a later
// batch of at most their jobs.
struct DynamicBatchJobBlock
{
    static_assert(std::is_trivially_copyable_v<DynamicGeometryJob> &&
                  std::is_trivially_copyable_v<DynamicBatchJobData>);
    static constexpr size_t JobsOffset()
    {
        return (sizeof(DynamicBatchJobBlock) + alignof(DynamicGeometryJob) - 1) / alignof(DynamicGeometryJob) *
               alignof(DynamicGeometryJob);
    }
    static size_t DataOffset(uint32_t capacity)
    {
        const size_t end = JobsOffset() + sizeof(DynamicGeometryJob) * capacity;
        return (end + alignof(DynamicBatchJobData) - 1) / alignof(DynamicBatchJobData) * alignof(DynamicBatchJobData);
    }
    static size_t Size(uint32_t capacity) { return DataOffset(capacity) + sizeof(DynamicBatchJobData) * capacity; }

    DynamicGeometryJob* Jobs()
    {
        return reinterpret_cast<DynamicGeometryJob*>(reinterpret_cast<char*>(this) + JobsOffset());
    }
    DynamicBatchJobData* Data(uint32_t capacity)
    {
        return reinterpret_cast<DynamicBatchJobData*>(reinterpret_cast<char*>(this) + DataOffset(capacity));
    }

    // First: the jobs' cleanup gets the set's address.
    DynamicGeometryJobSet set;
    uint32_t capacity = 0;
    // The next free block, while this one is free.
    DynamicBatchJobBlock* next = nullptr;
};

// Every frame's batches make their job blocks again; the lock guards the chain, since a block comes back
// from the jobs' cleanup on whatever thread ran it.
struct FreeJobBlocks
{
    EngineMutex mutex;
    DynamicBatchJobBlock* first = nullptr;
};

FreeJobBlocks& FreeBlocks()
{
    static FreeJobBlocks blocks;
    return blocks;
}

// The free block with the fewest jobs that still holds capacity, else a new one; null when memory runs
// out.
DynamicBatchJobBlock* TakeJobBlock(uint32_t capacity)
{
    FreeJobBlocks& free = FreeBlocks();
    {
        ScopedMutexLock lock(free.mutex);
        DynamicBatchJobBlock** best = nullptr;
        for (DynamicBatchJobBlock** link = &free.first; *link != nullptr; link = &(*link)->next)
            if ((*link)->capacity >= capacity && (best == nullptr || (*link)->capacity < (*best)->capacity))
                best = link;
        if (best != nullptr)
        {
            DynamicBatchJobBlock* block = *best;
            *best = block->next;
            block->next = nullptr;
            return block;
        }
    }
    constexpr size_t kBlockAlignment = std::max(alignof(DynamicBatchJobBlock), alignof(DynamicBatchJobData));
    void* memory = AllocateWithLabel(DynamicBatchJobBlock::Size(capacity), kBlockAlignment, kMemBatchedGeometry,
                                     kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    auto* block = new (memory) DynamicBatchJobBlock();
    block->capacity = capacity;
    return block;
}

void DynamicBatchJob(void* userData, unsigned index)
{
    auto* set = static_cast<DynamicGeometryJobSet*>(userData);
    DynamicGeometryJob& job = set->jobs[index];
    DynamicBatchJobData& data = static_cast<DynamicBatchJobData*>(set->sharedData)[index];
    if (job.vertices == nullptr || job.indices == nullptr)
        return;
    auto* vertices = static_cast<uint8_t*>(job.vertices);
    uint16_t* indices = job.indices;
    uint32_t vertexBase = data.vertexBase;
    uint16_t quadTriangles[6 * 64];
    for (uint32_t p = 0; p < data.pieceCount; ++p)
    {
        const DynamicBatchPiece& piece = data.pieces[p];
        if (piece.indices != nullptr)
        {
            if (data.topology == kPrimitiveQuads)
            {
                // Quads become triangle lists, 64 quads at a time.
                for (uint32_t quad = 0; quad < piece.indexCount / 4; quad += 64)
                {
                    const uint32_t quads = std::min(64u, piece.indexCount / 4 - quad);
                    for (uint32_t q = 0; q < quads; ++q)
                    {
                        const uint16_t* corners = piece.indices + (quad + q) * 4;
                        const uint16_t triangle[6] = {corners[0], corners[1], corners[2],
                                                      corners[0], corners[2], corners[3]};
                        std::memcpy(quadTriangles + q * 6, triangle, sizeof(triangle));
                    }
                    indices += CopyIndicesWithOffset(indices, quadTriangles, 0, int32_t(quads * 6),
                                                     int32_t(piece.firstVertex), int32_t(vertexBase), false);
                }
            }
            else
                indices += CopyIndicesWithOffset(indices, piece.indices, 0, int32_t(piece.indexCount),
                                                 int32_t(piece.firstVertex), int32_t(vertexBase),
                                                 data.topology == kPrimitiveTriangleStrip);
        }
        const int32_t written = TransformBatchVertices(vertices, piece.world, *piece.source, int32_t(piece.firstVertex),
                                                       int32_t(piece.vertexCount), data.channelMask);
        vertices += size_t(written) * data.stride;
        vertexBase += uint32_t(written);
    }
}

void GiveBackDynamicBatchJobs(void* userData)
{
    auto* block = reinterpret_cast<DynamicBatchJobBlock*>(static_cast<DynamicGeometryJobSet*>(userData));
    FreeJobBlocks& free = FreeBlocks();
    ScopedMutexLock lock(free.mutex);
    block->next = free.first;
    free.first = block;
}

// The packed layout the transform kernel writes: position, normal, the copied channels, tangent.
VertexDeclarationKey PackedLayout(const SharedMeshBatchData& mesh, uint32_t mask, uint32_t& stride)
{
    VertexDeclarationKey key{};
    uint32_t offset = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) == 0 || (channel != 0 && mesh.vertices.channels[channel].dimension == 0))
            continue;
        ChannelInfo info = mesh.vertices.channels[channel];
        if (channel == kVertexChannelPosition || channel == kVertexChannelNormal)
            info = ChannelInfo{0, 0, 0, 3};
        else if (channel == kVertexChannelTangent)
            info = ChannelInfo{0, 0, 0, 4};
        info.stream = 0;
        info.offset = uint8_t(offset);
        key.channels[channel] = info;
        offset +=
            uint32_t(VertexFormatComponentSize[info.format < kVertexFormatCount ? info.format : 0]) * info.dimension;
    }
    stride = offset;
    return key;
}

// One piece of a job: the mesh stays referenced until the batch is drawn. Indices outside the mesh's
// index data leave the piece without indices; false then.
bool AddBatchPiece(DynamicBatchJobData& data, const RenderNode& node, SharedMeshBatchData& mesh,
                   const SubMeshRange& subMesh)
{
    mesh.AddReference();
    DynamicBatchPiece& piece = data.pieces[data.pieceCount++];
    piece.world = node.worldMatrix;
    piece.source = &mesh.vertices;
    const bool inside = uint64_t(subMesh.firstByte) + 2ull * subMesh.indexCount <= mesh.indexBytes;
    piece.indices = inside ? reinterpret_cast<const uint16_t*>(mesh.indexData + subMesh.firstByte) : nullptr;
    piece.indexCount = inside ? subMesh.indexCount : 0;
    piece.firstVertex = subMesh.firstVertex;
    piece.vertexCount = subMesh.vertexCount;
    return inside;
}

// A set's chunk is drawn with the first node's properties and the identity world: the jobs wrote world
// positions. Behind a client the chunk has a handle but no pointers on this thread; a chunk that got no
// storage is not found by the draw.
void DrawBatchChunk(GfxDevice& device, DynamicVBO& buffer, const RenderNode& firstNode,
                    const DynamicVBOChunkHandle& chunk, const ChunkDrawRange& range, const uint32_t* channelFlags,
                    uint32_t mask, VertexDeclaration* declaration)
{
    if (firstNode.customProperties != nullptr)
        device.ApplyShaderPropertiesShared(firstNode.customProperties);
    Matrix4x4f identity;
    identity.MakeIdentity();
    device.SetWorldMatrixWithCullFlip(identity, 0);
    buffer.DrawChunk(chunk, channelFlags, mask, declaration, &range, 1);
}

void DrawDynamicBatch(GfxDevice& device, const RenderNode* queue, const BatchEntry* items, uint32_t count,
                      const uint32_t* channelFlags, uint32_t mask, GfxPrimitiveType topology)
{
    device.MarkBatchScope(GfxDevice::kBatchScopeDynamic);
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    const SharedMeshBatchData& firstMesh = *MeshOf(queue[items[0].nodeIndex]);
    uint32_t stride = 0;
    const VertexDeclarationKey layout = PackedLayout(firstMesh, mask & firstMesh.channelMask, stride);
    VertexDeclaration* declaration = device.LookupVertexDeclaration(layout);
    const uint32_t workers = uint32_t(std::max(GetJobWorkerCount(), 1));
    const uint32_t jobIndexLimit = std::max(4000u, kMaxDynamicBatchIndices / workers);
    const uint32_t transformMask = mask & firstMesh.channelMask;

    uint32_t next = 0;
    while (next < count && buffer != nullptr)
    {
        // A strip joins the previous piece's last index, which a job running beside it would be writing:
        // strips keep a set to one job. Every job takes at least one piece.
        const uint32_t maxJobs = std::min(topology == kPrimitiveTriangleStrip ? 1u : kMaxJobsPerSet, count - next);
        DynamicBatchJobBlock* block = TakeJobBlock(maxJobs);
        if (block == nullptr)
            break;
        // Both arrays hold plain records, each written before a job reads it.
        DynamicGeometryJob* jobs = block->Jobs();
        DynamicBatchJobData* jobData = block->Data(block->capacity);
        block->set = DynamicGeometryJobSet{jobs, jobData, device.AllocateGeometryJobFence()};
        uint32_t jobCount = 0;
        uint32_t setVertices = 0;
        uint32_t setIndices = 0;
        bool setFull = false;
        while (next < count && jobCount < maxJobs && !setFull)
        {
            DynamicBatchJobData& data = jobData[jobCount];
            data.pieceCount = 0;
            data.topology = topology;
            data.vertexBase = setVertices;
            data.channelMask = transformMask;
            data.stride = stride;
            uint32_t jobVertices = 0;
            uint32_t jobIndices = 0;
            while (next < count && data.pieceCount < kMaxPiecesPerJob && jobIndices < jobIndexLimit)
            {
                const RenderNode& node = queue[items[next].nodeIndex];
                SharedMeshBatchData& mesh = *MeshOf(node);
                const SubMeshRange& subMesh = *SubMeshOf(mesh, items[next].subMeshIndex);
                // What CopyIndicesWithOffset writes: a strip after the chunk's first vertex gets a two-index
                // joint, an odd strip one more index.
                const bool joins = setVertices + jobVertices != 0;
                const uint32_t pieceIndices =
                    BatchedIndexCount(subMesh) +
                    StripExtra(subMesh, (joins && subMesh.indexCount > 0 ? 2u : 0u) + (subMesh.indexCount & 1));
                if (setIndices + jobIndices + pieceIndices > kMaxDynamicSetIndices &&
                    (jobCount > 0 || data.pieceCount > 0))
                {
                    setFull = true;
                    break;
                }
                const bool inside = AddBatchPiece(data, node, mesh, subMesh);
                jobVertices += subMesh.vertexCount;
                jobIndices += inside ? pieceIndices : 0;
                ++next;
            }
            if (data.pieceCount == 0)
                break;
            jobs[jobCount] =
                DynamicGeometryJob{nullptr, nullptr, int32_t(jobVertices), int32_t(jobIndices), int32_t(stride), 0};
            setVertices += jobVertices;
            setIndices += jobIndices;
            ++jobCount;
        }
        if (jobCount == 0)
        {
            device.EndGeometryJob(block->set.fence);
            GiveBackDynamicBatchJobs(&block->set);
            break;
        }
        // The jobs' cleanup gives the block back, possibly before scheduling returns.
        const uint32_t fence = block->set.fence;
        DynamicVBOChunkHandle chunk;
        device.ScheduleDynamicGeometryJobs(&DynamicBatchJob, &GiveBackDynamicBatchJobs, &block->set, int32_t(jobCount),
                                           topology == kPrimitiveQuads ? kPrimitiveTriangles : topology, &chunk);
        device.EndGeometryJob(fence);
        const ChunkDrawRange range = {stride, 0, setVertices, 0, setIndices};
        DrawBatchChunk(device, *buffer, queue[items[0].nodeIndex], chunk, range, channelFlags, mask, declaration);
    }
    for (uint32_t i = 0; i < next; ++i)
        device.ReleaseThreadShared(MeshOf(queue[items[i].nodeIndex]));
    device.MarkBatchScope(GfxDevice::kBatchScopeEnd);
}
} // namespace

bool CanDynamicBatch(const SharedMeshBatchData& mesh, uint32_t channelMask, int32_t vertexCount)
{
    if (vertexCount > 300 || mesh.indexData == nullptr)
        return false;
    return uint32_t(std::popcount(channelMask)) * uint32_t(vertexCount) <= 900 && mesh.batchable;
}

uint32_t BatchingChannelMask(uint32_t channelFlags)
{
    const uint32_t copied = channelFlags & kCopiedChannelsMask;
    if (copied == 0)
        return channelFlags;
    const int lowest = std::countr_zero(copied);
    const int highest = 31 - std::countl_zero(copied);
    const uint32_t span = ((2u << highest) - 1u) & ~((1u << lowest) - 1u);
    return channelFlags | span;
}

namespace
{
// How far a static batch from the node at q reaches: the nodes of the same static batch with the same
// topology, index buffer and channels, up to the static index limit.
uint32_t StaticBatchRunEnd(const RenderNode* queue, const RenderNodeBatch& batch, uint32_t q,
                           const SubMeshRange& subMesh, const MeshDrawBuffers& streams, uint32_t flags,
                           uint32_t indices)
{
    const RenderNode& node = queue[batch.items[q].nodeIndex];
    uint32_t end = q + 1;
    uint32_t total = indices;
    for (; end < batch.count; ++end)
    {
        const RenderNode& other = queue[batch.items[end].nodeIndex];
        if (StaticBatchOf(other) == nullptr || StaticBatchIdOf(other) != StaticBatchIdOf(node) ||
            MeshOf(other) == nullptr)
            break;
        const SubMeshRange* otherSubMesh = SubMeshOf(*MeshOf(other), batch.items[end].subMeshIndex);
        MeshDrawBuffers otherStreams;
        if (otherSubMesh == nullptr || otherSubMesh->topology != subMesh.topology ||
            !PrepareMeshStreams(other.customData, AdditionalStreamsOf(other) != nullptr, flags, otherStreams) ||
            otherStreams.indexBuffer != streams.indexBuffer ||
            (MeshOf(other)->channelMask & flags) != (MeshOf(node)->channelMask & flags))
            break;
        const uint32_t added = otherSubMesh->indexCount + StripExtra(*otherSubMesh, 3);
        if (total + added > kMaxStaticBatchIndices)
            break;
        total += added;
    }
    return end;
}

struct DynamicBatchRun
{
    uint32_t end;
    uint32_t vertices;
    uint32_t indices;
};

// The nodes from q on that can join one dynamic batch: plain meshes of the same topology, channels and
// copied formats, within the dynamic vertex and index limits.
DynamicBatchRun DynamicBatchRunFrom(const RenderNode* queue, const RenderNodeBatch& batch, uint32_t q,
                                    const SubMeshRange& subMesh, uint32_t mask, uint32_t flags, uint32_t indices)
{
    const SharedMeshBatchData& mesh = *MeshOf(queue[batch.items[q].nodeIndex]);
    DynamicBatchRun run{q + 1, subMesh.vertexCount, indices};
    for (; run.end < batch.count; ++run.end)
    {
        const RenderNode& other = queue[batch.items[run.end].nodeIndex];
        if (StaticBatchOf(other) != nullptr || (other.transformType & RenderNode::kFlipsCulling) != 0 ||
            !HasPlainMeshData(other))
            break;
        const SubMeshRange* otherSubMesh = SubMeshOf(*MeshOf(other), batch.items[run.end].subMeshIndex);
        if (otherSubMesh == nullptr || otherSubMesh->topology != subMesh.topology ||
            !CanDynamicBatch(*MeshOf(other), mask, int32_t(otherSubMesh->vertexCount)) ||
            !CanTransformBatchVertices(MeshOf(other)->vertices, mask))
            break;
        const uint32_t vertices = run.vertices + otherSubMesh->vertexCount;
        const uint32_t added = otherSubMesh->indexCount + StripExtra(*otherSubMesh, 3);
        if (vertices > kMaxDynamicBatchVertices || run.indices + added > kMaxDynamicBatchIndices)
            break;
        MeshDrawBuffers otherStreams;
        if (!PrepareMeshStreams(other.customData, false, flags, otherStreams) || otherStreams.indexBuffer == nullptr ||
            !SameCopiedFormats(mesh, *MeshOf(other), mask) ||
            (MeshOf(other)->channelMask & mask) != (mesh.channelMask & mask))
            break;
        run.vertices = vertices;
        run.indices += added;
    }
    return run;
}

void DrawNodeAlone(GfxDevice& device, const RenderNode* queue, const BatchEntry& item, const void* pass)
{
    const RenderNode& node = queue[item.nodeIndex];
    device.SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
    if (node.renderCallback != nullptr)
        node.renderCallback(queue, item.nodeIndex, pass, item.subMeshIndex);
}
} // namespace

void DrawMeshNodesBatched(GfxDevice& device, const RenderNode* queue, const RenderNodeBatch& batch,
                          const uint32_t* channelFlags, const void* pass)
{
    if (batch.count == 0)
        return;
    const uint32_t flags = *channelFlags;
    if (batch.instancing != nullptr)
    {
        DrawInstancedNodes(device, *batch.instancing, queue, batch.items, batch.count, flags);
        return;
    }
    if (const ShaderPropertySheet* properties = queue[batch.items[0].nodeIndex].customProperties)
        device.ApplyShaderPropertiesShared(properties);
    const uint32_t mask = BatchingChannelMask(flags);

    uint32_t q = 0;
    while (q < batch.count)
    {
        const BatchEntry& item = batch.items[q];
        const RenderNode& node = queue[item.nodeIndex];
        SharedMeshBatchData* nodeMesh = MeshOf(node);
        if (nodeMesh == nullptr)
        {
            DrawNodeAlone(device, queue, item, pass);
            ++q;
            continue;
        }
        MeshDrawBuffers streams;
        const SubMeshRange* subMesh = SubMeshOf(*nodeMesh, item.subMeshIndex);
        if (subMesh == nullptr ||
            !PrepareMeshStreams(node.customData, AdditionalStreamsOf(node) != nullptr, flags, streams))
        {
            ++q;
            continue;
        }
        const uint32_t indices = subMesh->indexCount + StripExtra(*subMesh, 1);

        if (StaticBatchOf(node) != nullptr)
        {
            const uint32_t end = StaticBatchRunEnd(queue, batch, q, *subMesh, streams, flags, indices);
            DrawStaticBatch(device, node.worldMatrix, queue, batch.items + q, end - q, streams, flags);
            q = end;
            continue;
        }

        const SharedMeshBatchData& mesh = *MeshOf(node);
        if (streams.indexBuffer != nullptr && AdditionalStreamsOf(node) == nullptr &&
            subMesh->topology != kPrimitiveLineStrip && indices < kMaxDynamicBatchIndices && batch.dynamicBatching &&
            (node.transformType & RenderNode::kFlipsCulling) == 0 &&
            CanDynamicBatch(mesh, mask, int32_t(subMesh->vertexCount)) &&
            CanTransformBatchVertices(mesh.vertices, mask))
        {
            const DynamicBatchRun run = DynamicBatchRunFrom(queue, batch, q, *subMesh, mask, flags, indices);
            if (run.vertices == 0 || run.indices == 0)
            {
                q = run.end;
                continue;
            }
            if (run.end - q > 1)
            {
                DrawDynamicBatch(device, queue, batch.items + q, run.end - q, channelFlags, mask, subMesh->topology);
                q = run.end;
                continue;
            }
        }

        DrawNodeAlone(device, queue, item, pass);
        ++q;
    }
}
