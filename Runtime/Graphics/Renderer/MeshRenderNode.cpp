#include "Runtime/Graphics/Renderer/MeshRenderNode.h"

#include <new>

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/BatchedMeshDrawing.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Renderer/AppliedPass.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RendererRunExtraction.h"

namespace
{
bool NeedsUpload(const Mesh* mesh)
{
    return mesh != nullptr && (mesh->GetStateBits() & (Mesh::kVerticesDirty | Mesh::kIndicesDirty)) != 0;
}

// Fills the entry's node in either form; false when the job form must leave it to the main thread.
bool FillMeshEntry(RenderNodeJobState& state, MeshRenderer& renderer, bool onJob)
{
    PageBumpAllocator& allocator = *state.allocator;
    MeshRenderNodeData* data = AllocateMeshNodeData(allocator);
    if (data == nullptr)
        return !onJob;
    // No LOD group manager exists yet, so no renderer is cross-fading.
    const RenderNodeFillEntry entry{0.0f, state.writeIndex, &allocator};
    const int32_t index =
        onJob ? renderer.TryFillRenderNodeData(state.nodes, entry) : renderer.FillRenderNodeData(state.nodes, entry);
    if (index < 0)
        return !onJob;
    InstallMeshNodeData(state.nodes[index], *data, renderer);
    state.writeIndex = static_cast<uint32_t>(index) + 1;
    return true;
}

void ExtractMeshRun(RenderNodeJobState& state, bool onJob)
{
    ExtractRendererRun<MeshRenderer>(
        state, onJob, Renderer::kMeshRendererType,
        [](const MeshRenderer& renderer) { return renderer.GetCachedMesh() != nullptr; },
        [](const MeshRenderer& renderer)
        { return !renderer.GetCachedMesh()->IsReadyForNodes() || NeedsUpload(renderer.GetCachedAdditionalMesh()); },
        [](MeshRenderer& renderer)
        {
            // Uploads and the batch description change shared state: only the main thread makes them.
            renderer.GetCachedMesh()->PrepareForNodes();
            if (Mesh* additional = renderer.GetCachedAdditionalMesh())
                additional->UploadIfDirty();
        },
        &FillMeshEntry);
}
} // namespace

MeshRenderNodeData* AllocateMeshNodeData(PageBumpAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(MeshRenderNodeData));
    return memory != nullptr ? new (memory) MeshRenderNodeData{} : nullptr;
}

void InstallMeshNodeData(RenderNode& node, MeshRenderNodeData& data, const MeshRenderer& renderer)
{
    const Mesh& mesh = *renderer.GetCachedMesh();
    FillMeshRenderNodeData(data, mesh, renderer.GetCachedAdditionalMesh(), renderer.GetInstanceID());
    node.meshId = mesh.GetMeshIndex();
    node.customData = &data;
    node.renderCallback = &DrawMeshNode;
    node.renderBatchCallback = &DrawMeshNodeBatch;
    node.cleanupCallback = &ReleaseMeshNode;
    node.batchFlags = RenderNode::kMayJoinGroup;
    if (node.staticBatchSubMeshCount == 0)
    {
        node.batchFlags |= RenderNode::kMayDrawInstanced;
        return;
    }
    // The nodes of one static batch draw from the combined mesh, which is their batch's identity.
    data.batch.staticBatch = data.sharedData;
    data.batch.staticBatchId = renderer.GetStaticBatchMeshID();
}

void DrawMeshNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    DrawMeshNode(*device, nodes[nodeIndex], subMeshIndex, AppliedPassChannels(pass));
}

void DrawMeshNode(GfxDevice& device, const RenderNode& node, uint32_t subMeshIndex, uint32_t shaderChannels)
{
    const auto* data = static_cast<const MeshRenderNodeData*>(node.customData);
    MeshBuffers buffers;
    DrawBuffersRange range;
    if (data == nullptr || !Mesh::GetNodeDrawRange(*data, shaderChannels, subMeshIndex, buffers, range))
        return;
    if (node.customProperties != nullptr)
        device.ApplyShaderPropertiesShared(node.customProperties);
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1, buffers.declaration,
                       shaderChannels);
}

void DrawMeshNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || pass == nullptr)
        return;
    DrawMeshNodeBatch(*device, nodes, batch, AppliedPassChannels(pass), pass);
}

void DrawMeshNodeBatch(GfxDevice& device, const RenderNode* nodes, const RenderNodeBatch& batch,
                       uint32_t shaderChannels, const void* pass)
{
    DrawMeshNodesBatched(device, nodes, batch, &shaderChannels, pass);
}

void ReleaseMeshNode(RenderNode* nodes, uint32_t nodeIndex)
{
    if (auto* data = static_cast<MeshRenderNodeData*>(nodes[nodeIndex].customData))
        ReleaseMeshRenderNodeData(*data);
}

void ExtractMeshNodesOnMainThread(RenderNodeJobState& state)
{
    ExtractMeshRun(state, false);
}

void ExtractMeshNodesOnJob(RenderNodeJobState& state)
{
    ExtractMeshRun(state, true);
}
