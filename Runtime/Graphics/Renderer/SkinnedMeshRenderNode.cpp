#include "Runtime/Graphics/Renderer/SkinnedMeshRenderNode.h"

#include <new>

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshBuffers.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Renderer/AppliedPass.h"

// A skinned renderer's node record: its mesh's record, for the index buffer, the draw ranges and the other
// streams, and the buffer the skinning pass wrote the deformed first stream to (null: the mesh draws as it
// is). Each holds a reference until the node is released, so a later frame's skinning, which replaces a
// shared output buffer, leaves what this node draws unchanged.
struct SkinnedMeshRenderNodeData
{
    MeshRenderNodeData mesh;
    SharedGfxBuffer* skinnedVertices = nullptr;
};

SkinnedMeshRenderNodeData* AllocateSkinnedMeshNodeData(PageBumpAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(SkinnedMeshRenderNodeData));
    return memory != nullptr ? new (memory) SkinnedMeshRenderNodeData{} : nullptr;
}

void InstallSkinnedMeshNodeData(RenderNode& node, SkinnedMeshRenderNodeData& data, const Mesh& mesh,
                                SharedGfxBuffer* skinnedVertices, int32_t rendererInstanceID)
{
    FillMeshRenderNodeData(data.mesh, mesh, nullptr, rendererInstanceID);
    if (skinnedVertices != nullptr)
        skinnedVertices->AddReference();
    data.skinnedVertices = skinnedVertices;
    node.meshId = mesh.GetMeshIndex();
    node.customData = &data;
    node.renderCallback = &DrawSkinnedMeshNode;
    // Each skinned renderer draws its own buffer: it never joins a batch.
    node.renderBatchCallback = nullptr;
    node.cleanupCallback = &ReleaseSkinnedMeshNode;
    node.batchFlags = 0;
}

void DrawSkinnedMeshNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex)
{
    GfxDevice* device = GfxDeviceInstance();
    const auto* data = static_cast<const SkinnedMeshRenderNodeData*>(nodes[nodeIndex].customData);
    if (device == nullptr || pass == nullptr || data == nullptr)
        return;
    const uint32_t channels = AppliedPassChannels(pass);
    MeshBuffers buffers;
    DrawBuffersRange range;
    if (!Mesh::GetNodeDrawRange(data->mesh, channels, subMeshIndex, buffers, range) || buffers.streamCount == 0)
        return;
    if (data->skinnedVertices != nullptr)
        buffers.streams[0].buffer = data->skinnedVertices->GetBuffer();
    if (nodes[nodeIndex].customProperties != nullptr)
        device->ApplyShaderPropertiesShared(nodes[nodeIndex].customProperties);
    device->DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1, buffers.declaration,
                        channels);
}

void ReleaseSkinnedMeshNode(RenderNode* nodes, uint32_t nodeIndex)
{
    auto* data = static_cast<SkinnedMeshRenderNodeData*>(nodes[nodeIndex].customData);
    if (data == nullptr)
        return;
    ReleaseMeshRenderNodeData(data->mesh);
    if (data->skinnedVertices != nullptr)
        data->skinnedVertices->Release();
    data->skinnedVertices = nullptr;
}
