#include "Runtime/Graphics/Renderer/SpriteBatch.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"

namespace
{
void CloseJob(SpriteBatchBlock& block, uint32_t job, uint32_t vertices, uint32_t indices, uint32_t stride)
{
    block.jobs[job] = DynamicGeometryJob{nullptr, nullptr, int32_t(vertices), int32_t(indices), int32_t(stride), 0};
}

void FreeSpriteBatchBlock(void* set)
{
    auto* block = reinterpret_cast<SpriteBatchBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    block->~SpriteBatchBlock();
    FreeWithLabel(block, kMemTempJobAlloc);
}

// The sprite's matrix with the flips applied as a scale of the local axes.
Matrix4x4f FlippedMatrix(const Matrix4x4f& world, const SpriteNodeData& data)
{
    Matrix4x4f matrix = world;
    if (data.flipX != 0 || data.flipY != 0)
        matrix.ScaleColumns(Vector3f(data.flipX != 0 ? -1.0f : 1.0f, data.flipY != 0 ? -1.0f : 1.0f, 1.0f));
    return matrix;
}
} // namespace

static_assert(offsetof(SpriteBatchBlock, set) == 0);

uint32_t FillSpriteBatch(SpriteBatchBlock& block, const RenderNode* nodes, const BatchEntry* entries, uint32_t first,
                         uint32_t count, uint32_t channelMask, uint32_t stride)
{
    block.jobCount = 0;
    block.vertexCount = 0;
    block.indexCount = 0;
    SpriteBatchJob* open = nullptr;
    uint32_t jobVertices = 0;
    uint32_t jobIndices = 0;
    uint32_t next = first;
    for (; next < count; ++next)
    {
        const RenderNode& node = nodes[entries[next].nodeIndex];
        const auto* data = static_cast<const SpriteNodeData*>(node.customData);
        if (data == nullptr || data->geometry == nullptr)
            continue;
        const auto vertices = static_cast<uint32_t>(data->geometry->vertices.size());
        const auto indices = static_cast<uint32_t>(data->geometry->indices.size());
        if (open != nullptr && block.indexCount + indices >= SpriteBatchBlock::kIndexLimit)
            break;
        // Past this the offsets added to the sprites' 16-bit indices would wrap.
        if (block.vertexCount != 0 && block.vertexCount + vertices > SpriteBatchBlock::kVertexLimit)
            break;
        if (open == nullptr)
        {
            open = &block.records[block.jobCount++];
            open->firstVertex = block.vertexCount;
            open->spriteCount = 0;
            jobVertices = 0;
            jobIndices = 0;
        }
        const uint32_t s = open->spriteCount++;
        open->geometry[s] = data->geometry;
        open->colors[s] = data->color;
        open->channelMasks[s] = channelMask;
        open->matrices[s] = FlippedMatrix(node.worldMatrix, *data);
        jobVertices += vertices;
        jobIndices += indices;
        block.vertexCount += vertices;
        block.indexCount += indices;
        if (open->spriteCount == SpriteBatchJob::kMaxSprites)
        {
            CloseJob(block, block.jobCount - 1, jobVertices, jobIndices, stride);
            open = nullptr;
        }
        if (block.jobCount == SpriteBatchBlock::kMaxJobs)
        {
            ++next;
            break;
        }
    }
    if (open != nullptr)
        CloseJob(block, block.jobCount - 1, jobVertices, jobIndices, stride);
    return next;
}

void WriteSpriteBatchJob(void* set, unsigned jobIndex)
{
    auto& block = *reinterpret_cast<SpriteBatchBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    const DynamicGeometryJob& job = block.jobs[jobIndex];
    const SpriteBatchJob& record = block.records[jobIndex];
    if (job.vertices == nullptr || job.indices == nullptr || record.spriteCount == 0)
        return;
    auto* vertices = static_cast<uint8_t*>(job.vertices);
    uint16_t* indices = job.indices;
    uint32_t vertexOffset = record.firstVertex;
    for (uint32_t s = 0; s < record.spriteCount; ++s)
    {
        const SharedSpriteRenderData& geometry = *record.geometry[s];
        WriteSpriteVertices(geometry, record.matrices[s], SpriteVertexColor(record.colors[s]), record.channelMasks[s],
                            vertices, indices, vertexOffset);
        vertices += geometry.vertices.size() * size_t(job.vertexStride);
        indices += geometry.indices.size();
        vertexOffset += static_cast<uint32_t>(geometry.vertices.size());
    }
}

void DrawSpriteNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    const uint32_t channels = static_cast<const Glintwork::SubProgram*>(pass)->GetChannelMask();
    DrawSpriteNodeBatch(*device, nodes, batch.items, batch.count, &channels);
}

void DrawSpriteNodeBatch(GfxDevice& device, const RenderNode* nodes, const BatchEntry* entries, uint32_t count,
                         const uint32_t* shaderChannels)
{
    // The jobs write world positions.
    device.RecordWorldMatrix(Matrix4x4f::identity);
    const SpriteVertexLayout layout = SpriteLayoutForShaderChannels(*shaderChannels);
    const uint32_t stride = SpriteLayoutStride(layout);
    const uint32_t mask = SpriteLayoutChannelMask(layout);
    VertexDeclaration* declaration = GetSpriteVertexDeclaration(device, layout);
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    uint32_t next = 0;
    while (next < count && buffer != nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(SpriteBatchBlock), alignof(SpriteBatchBlock), kMemTempJobAlloc,
                                         kAllocateOptionNone, __FILE__, __LINE__);
        if (memory == nullptr)
            return;
        auto* block = new (memory) SpriteBatchBlock;
        block->set = DynamicGeometryJobSet{block->jobs, nullptr, device.AllocateGeometryJobFence()};
        const uint32_t first = next;
        next = FillSpriteBatch(*block, nodes, entries, next, count, mask, stride);
        const uint32_t fence = block->set.fence;
        if (block->jobCount == 0)
        {
            device.EndGeometryJob(fence);
            FreeSpriteBatchBlock(&block->set);
            continue;
        }
        const ChunkDrawRange range{stride, 0, block->vertexCount, 0, block->indexCount};
        const ShaderPropertySheet* properties = nodes[entries[first].nodeIndex].customProperties;
        // The jobs' release frees the block, possibly before scheduling returns.
        DynamicVBOChunkHandle chunk;
        device.ScheduleDynamicGeometryJobs(&WriteSpriteBatchJob, &FreeSpriteBatchBlock, &block->set,
                                           int32_t(block->jobCount), kPrimitiveTriangles, &chunk);
        device.EndGeometryJob(fence);
        if (properties != nullptr)
            device.ApplyShaderPropertiesShared(properties);
        buffer->DrawChunk(chunk, shaderChannels, mask, declaration, &range, 1);
    }
}
