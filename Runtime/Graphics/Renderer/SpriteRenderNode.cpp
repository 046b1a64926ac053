#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"

#include <new>

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RendererRunExtraction.h"
#include "Runtime/Graphics/Renderer/SpriteBatch.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"

namespace
{
// Fills the entry's node in either form; false when the job form must leave it to the main thread.
bool FillSpriteEntry(RenderNodeJobState& state, SpriteRenderer& renderer, bool onJob)
{
    PageBumpAllocator& allocator = *state.allocator;
    SpriteNodeData* data = AllocateSpriteNodeData(allocator);
    if (data == nullptr)
        return !onJob;
    const RenderNodeFillEntry entry{0.0f, state.writeIndex, &allocator};
    const int32_t index =
        onJob ? renderer.TryFillRenderNodeData(state.nodes, entry) : renderer.FillRenderNodeData(state.nodes, entry);
    if (index < 0)
        return !onJob;
    RenderNode& node = state.nodes[index];
    ClearNodeProbeUsage(node);
    InstallSpriteNodeData(node, *data, renderer.GetSpriteRenderData(), renderer.m_FlipX, renderer.m_FlipY,
                          renderer.m_Color);
    node.batchFlags = RenderNode::kMayJoinGroup;
    state.writeIndex = static_cast<uint32_t>(index) + 1;
    return true;
}

void ExtractSpriteRun(RenderNodeJobState& state, bool onJob)
{
    ExtractRendererRun<SpriteRenderer>(
        state, onJob, Renderer::kSpriteRendererType,
        [](const SpriteRenderer& renderer) { return renderer.GetCachedSprite() != nullptr; },
        [](const SpriteRenderer& renderer) { return renderer.GetCachedSprite()->GetRenderData().AreUVsStale(); },
        [](SpriteRenderer&) {}, &FillSpriteEntry);
}
} // namespace

SpriteNodeData* AllocateSpriteNodeData(PageBumpAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(SpriteNodeData));
    return memory != nullptr ? new (memory) SpriteNodeData{} : nullptr;
}

void InstallSpriteNodeData(RenderNode& node, SpriteNodeData& data, SharedSpriteRenderData* geometry, bool flipX,
                           bool flipY, const ColorRGBAf& color)
{
    data.geometry = geometry;
    data.flipX = flipX ? 1 : 0;
    data.flipY = flipY ? 1 : 0;
    data.color = color;
    node.customData = &data;
    node.renderCallback = &DrawSpriteNode;
    node.renderBatchCallback = &DrawSpriteNodeBatch;
    node.cleanupCallback = &ReleaseSpriteNode;
}

void DrawSpriteNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    const uint32_t channels = static_cast<const Glintwork::SubProgram*>(pass)->GetChannelMask();
    DrawSpriteNode(*device, nodes[nodeIndex], &channels);
}

void DrawSpriteNode(GfxDevice& device, const RenderNode& node, const uint32_t* shaderChannels)
{
    const auto* data = static_cast<const SpriteNodeData*>(node.customData);
    if (data == nullptr || data->geometry == nullptr)
        return;
    const SharedSpriteRenderData& geometry = *data->geometry;
    const SpriteVertexLayout layout = SpriteLayoutForShaderChannels(*shaderChannels);
    const uint32_t stride = SpriteLayoutStride(layout);
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(device);
    DynamicVBOChunkHandle chunk;
    const auto vertexCount = static_cast<uint32_t>(geometry.vertices.size());
    const auto indexCount = static_cast<uint32_t>(geometry.indices.size());
    if (buffer == nullptr || !buffer->GetChunk(stride, vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    Matrix4x4f local = Matrix4x4f::identity;
    if (data->flipX != 0)
        local.Get(0, 0) = -1.0f;
    if (data->flipY != 0)
        local.Get(1, 1) = -1.0f;
    const uint32_t mask = SpriteLayoutChannelMask(layout);
    WriteSpriteVertices(geometry, local, SpriteVertexColor(data->color), mask, chunk.vertices, chunk.indices, 0);
    buffer->ReleaseChunk(chunk, vertexCount, indexCount);
    if (node.customProperties != nullptr)
        device.ApplyShaderPropertiesShared(node.customProperties);
    buffer->DrawChunk(chunk, shaderChannels, mask, GetSpriteVertexDeclaration(device, layout), nullptr, 0);
}

void ReleaseSpriteNode(RenderNode* nodes, uint32_t nodeIndex)
{
    auto* data = static_cast<SpriteNodeData*>(nodes[nodeIndex].customData);
    if (data != nullptr && data->geometry != nullptr)
    {
        data->geometry->DropReference(kMemSprites);
        data->geometry = nullptr;
    }
}

void ExtractSpriteNodesOnMainThread(RenderNodeJobState& state)
{
    ExtractSpriteRun(state, false);
}

void ExtractSpriteNodesOnJob(RenderNodeJobState& state)
{
    ExtractSpriteRun(state, true);
}
