#include "Runtime/ParticleSystem/Renderer/ParticleRenderNode.h"

#include <new>

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/ParticleSystem/Renderer/ParticleQuadRanges.h"
#include "Runtime/ParticleSystem/Renderer/ParticleTrailJobs.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"

namespace
{
// The second material slot draws trails.
constexpr uint32_t kTrailSubset = 1;
// One node's mesh particles: each batch indexes its own run of vertices from 0. The vertices are in
// simulation space.
void DrawMeshParticles(GfxDevice& device, DynamicVBO& buffer, const ParticleNodeData& data,
                       const uint32_t* shaderChannels)
{
    const ParticleRendererGeometry& geometry = data.geometry;
    ChunkDrawRange ranges[ParticleMeshBatchTable::kMaxBatches];
    uint32_t vertexStart = 0, indexStart = 0;
    for (uint16_t b = 0; b < geometry.meshBatchCount; ++b)
    {
        const ParticleMeshBatch& batch = geometry.meshBatches[b];
        ranges[b] = {geometry.stride, geometry.firstVertexByte + vertexStart * geometry.stride,
                     batch.vertexEnd - vertexStart, geometry.firstIndexByte + 2 * indexStart,
                     batch.indexEnd - indexStart};
        vertexStart = batch.vertexEnd;
        indexStart = batch.indexEnd;
    }
    device.SetWorldMatrixWithCullFlip(geometry.simulationToWorld, 0);
    VertexChannelLayout& layout = *data.layout;
    VertexDeclaration* declaration = layout.GetDeclaration(device, *shaderChannels);
    buffer.DrawChunk(geometry.chunk, shaderChannels, layout.GetChannelMask(), declaration, ranges,
                     int32_t(geometry.meshBatchCount));
    device.SetWorldMatrixWithCullFlip(Matrix4x4f::identity, 0);
}
// The trail vertices are written in world space.
void DrawTrails(GfxDevice& device, DynamicVBO& buffer, const ParticleRendererGeometry& geometry,
                const uint32_t* shaderChannels)
{
    VertexChannelLayout& layout = GetParticleTrailVertexLayout();
    VertexDeclaration* declaration = layout.GetDeclaration(device, *shaderChannels);
    const ChunkDrawRange range{uint32_t(sizeof(ParticleTrailVertex)), geometry.trailFirstVertexByte,
                               geometry.trailVertexCount, 0, 0};
    buffer.DrawChunk(geometry.trailChunk, shaderChannels, layout.GetChannelMask(), declaration, &range, 1);
}
} // namespace

bool InstallParticleNodeData(RenderNode& node, PageBumpAllocator& allocator, const ParticleSystemRenderer& renderer)
{
    void* memory = allocator.Allocate(sizeof(ParticleNodeData));
    if (memory == nullptr)
        return false;
    auto* data =
        new (memory) ParticleNodeData{renderer.GetGeometry(), renderer.GetVertexLayout(), renderer.m_RenderMode};
    node.customData = data;
    node.renderCallback = &DrawParticleNode;
    node.renderBatchCallback = &DrawParticleNodeBatch;
    const uint32_t mask = uint32_t(renderer.m_VertexStreamMask) & 0xFFFFu;
    node.batchFlags = renderer.m_RenderMode == kParticleRenderMesh ? RenderNode::kMayJoinGroup
                                                                   : RenderNode::kMayJoinGroup + (mask << 16);
    return true;
}

void DrawParticleNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    const uint32_t channels = static_cast<const Glintwork::SubProgram*>(pass)->GetChannelMask();
    const BatchEntry entry{nodeIndex, subMeshIndex};
    DrawParticleNodes(*device, nodes, &entry, 1, &channels);
}

void DrawParticleNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    const uint32_t channels = static_cast<const Glintwork::SubProgram*>(pass)->GetChannelMask();
    DrawParticleNodes(*device, nodes, batch.items, batch.count, &channels);
}

void DrawParticleNodes(GfxDevice& device, const RenderNode* nodes, const BatchEntry* entries, uint32_t count,
                       const uint32_t* shaderChannels)
{
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    if (buffer == nullptr)
        return;
    // The quads are written in world space.
    device.SetWorldMatrixWithCullFlip(Matrix4x4f::identity, 0);
    dynamic_array<ChunkDrawRange> ranges(kMemTempAlloc);
    const ParticleNodeData* first = nullptr;
    const auto draw = [&]
    {
        if (first == nullptr || ranges.empty())
            return;
        VertexChannelLayout& layout = *first->layout;
        VertexDeclaration* declaration = layout.GetDeclaration(device, *shaderChannels);
        buffer->DrawChunk(first->geometry.chunk, shaderChannels, layout.GetChannelMask(), declaration, ranges.data(),
                          int32_t(ranges.size()));
        ranges.clear();
    };
    for (uint32_t i = 0; i < count; ++i)
    {
        const RenderNode& node = nodes[entries[i].nodeIndex];
        const auto* data = static_cast<const ParticleNodeData*>(node.customData);
        if (entries[i].subMeshIndex == kTrailSubset)
        {
            if (data != nullptr && data->geometry.trailVertexCount != 0)
            {
                draw();
                if (node.customProperties != nullptr)
                    device.ApplyShaderPropertiesShared(node.customProperties);
                DrawTrails(device, *buffer, data->geometry, shaderChannels);
            }
            continue;
        }
        if (data == nullptr || data->renderMode == kParticleRenderNone || data->geometry.particleCount == 0 ||
            data->layout == nullptr)
            continue;
        if (data->renderMode == kParticleRenderMesh)
        {
            if (data->geometry.meshBatchCount == 0)
                continue;
            draw();
            if (node.customProperties != nullptr)
                device.ApplyShaderPropertiesShared(node.customProperties);
            DrawMeshParticles(device, *buffer, *data, shaderChannels);
            continue;
        }
        // Renderers prepared at different times of the frame sit in different chunks.
        if (first != nullptr && (data->geometry.chunk.sequence != first->geometry.chunk.sequence ||
                                 data->geometry.chunk.frameTag != first->geometry.chunk.frameTag))
            draw();
        if (ranges.empty())
            first = data;
        if (node.customProperties != nullptr)
            device.ApplyShaderPropertiesShared(node.customProperties);
        AppendParticleQuadRanges(data->geometry.particleCount, data->geometry.stride, data->geometry.firstVertexByte,
                                 ranges);
    }
    draw();
}
