#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"

#include <new>

#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Renderer/AppliedPass.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"

namespace canvasbatchdetail
{
constexpr uint32_t kPoolChunkSize = 65536;
FixedBlockPool* s_Pool = nullptr;

void DropSheets(CanvasSubBatch* subBatches, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (subBatches[i].sheet != nullptr)
            subBatches[i].sheet->DropReference(kMemShader);
    }
}
} // namespace canvasbatchdetail

void CanvasBatchIntermediateRenderer::CreatePool()
{
    using namespace canvasbatchdetail;
    if (s_Pool != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
    s_Pool = new (memory) FixedBlockPool(sizeof(CanvasBatchIntermediateRenderer), kPoolChunkSize, kMemPoolAlloc, 16);
}

void CanvasBatchIntermediateRenderer::DestroyPool()
{
    using namespace canvasbatchdetail;
    if (s_Pool == nullptr)
        return;
    s_Pool->~FixedBlockPool();
    FreeWithLabel(s_Pool, kMemPoolAlloc);
    s_Pool = nullptr;
}

void CanvasBatchIntermediateRenderer::operator delete(void* block)
{
    canvasbatchdetail::s_Pool->Deallocate(block);
}

CanvasBatchIntermediateRenderer* CanvasBatchIntermediateRenderer::Create(
    AssetUserList& owner, SharedGfxBuffer* vertexBuffer, VertexDeclaration* vertexDeclaration, uint32_t vertexStride,
    SharedGfxBuffer* indexBuffer, const Matrix4x4f& matrix, uint16_t sortKey, const AABB& localBounds,
    int32_t materialID, int32_t layer, uint32_t shadowCastingMode, bool receiveShadows,
    IntermediateRendererList* cameraList)
{
    IntermediateRendererList* list = cameraList;
    if (list == nullptr && GetRendererScene() != nullptr)
        list = &GetRendererScene()->GetIntermediateRenderers();
    if (canvasbatchdetail::s_Pool == nullptr || list == nullptr)
    {
        ErrorString("Canvas batch renderers cannot be made before the renderer module has started.");
        return nullptr;
    }
    void* block = canvasbatchdetail::s_Pool->Allocate();
    if (block == nullptr)
        return nullptr;
    auto* renderer = ::new (block) CanvasBatchIntermediateRenderer();
    owner.AddToFront(*renderer);
    renderer->m_SortKey = sortKey;
    renderer->m_VertexBuffer = vertexBuffer;
    renderer->m_IndexBuffer = indexBuffer;
    if (vertexBuffer != nullptr)
        vertexBuffer->AddReference();
    if (indexBuffer != nullptr)
        indexBuffer->AddReference();
    renderer->m_VertexStride = vertexStride;
    renderer->m_VertexDeclaration = vertexDeclaration;
    renderer->Initialize(matrix, localBounds, materialID, layer, shadowCastingMode, receiveShadows);
    list->Add(renderer);
    return renderer;
}

CanvasBatchIntermediateRenderer::~CanvasBatchIntermediateRenderer()
{
    ReleaseGeometry();
}

void CanvasBatchIntermediateRenderer::AddSubBatch(const DrawBuffersRange& range, ShaderPropertySheet* sheet)
{
    if (sheet != nullptr)
        sheet->AddReference();
    m_SubBatches.push_back(CanvasSubBatch{range, sheet});
}

void CanvasBatchIntermediateRenderer::ReleaseGeometry()
{
    canvasbatchdetail::DropSheets(m_SubBatches.data(), m_SubBatches.size());
    m_SubBatches.release();
    for (SharedGfxBuffer** buffer : {&m_VertexBuffer, &m_IndexBuffer})
    {
        if (*buffer != nullptr)
            (*buffer)->Release();
        *buffer = nullptr;
    }
}

int32_t CanvasBatchIntermediateRenderer::FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    if (m_SubBatches.empty())
        return -1;
    // Taken before the node fill, which takes references: a spent page leaves nothing to give back.
    const auto count = static_cast<uint32_t>(m_SubBatches.size());
    auto* data = static_cast<RenderData*>(entry.allocator->Allocate(sizeof(RenderData)));
    auto* copies = data != nullptr
                       ? static_cast<CanvasSubBatch*>(entry.allocator->Allocate(count * sizeof(CanvasSubBatch)))
                       : nullptr;
    if (copies == nullptr)
        return -1;
    const int32_t index = FillRenderNodeData(nodes, entry);
    if (index < 0)
        return -1;
    for (uint32_t i = 0; i < count; ++i)
    {
        copies[i] = m_SubBatches[i];
        if (copies[i].sheet != nullptr)
            copies[i].sheet->AddReference();
    }
    m_VertexBuffer->AddReference();
    m_IndexBuffer->AddReference();
    *data = RenderData{m_VertexBuffer, m_IndexBuffer, m_VertexStride, m_VertexDeclaration, count, copies};
    RenderNode& node = nodes[index];
    node.customData = data;
    node.canvasOrder = static_cast<int16_t>(m_SortKey);
    node.renderCallback = &DrawNode;
    node.cleanupCallback = &CleanupNode;
    return index;
}

void CanvasBatchIntermediateRenderer::DrawNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t)
{
    const auto& data = *static_cast<const RenderData*>(nodes[nodeIndex].customData);
    const uint32_t channels = AppliedPassChannels(pass);
    GfxDevice& device = *GfxDeviceInstance();
    const VertexStreamSource stream{data.vertexBuffer->GetBuffer(), data.vertexStride};
    for (uint32_t i = 0; i < data.subBatchCount; ++i)
    {
        const CanvasSubBatch& subBatch = data.subBatches[i];
        if (subBatch.sheet != nullptr)
            device.ApplyShaderPropertiesCopy(*subBatch.sheet);
        device.DrawBuffers(data.indexBuffer->GetBuffer(), &stream, 1, &subBatch.range, 1, data.vertexDeclaration,
                           channels);
    }
}

void CanvasBatchIntermediateRenderer::CleanupNode(RenderNode* nodes, uint32_t nodeIndex)
{
    auto& data = *static_cast<RenderData*>(nodes[nodeIndex].customData);
    data.vertexBuffer->Release();
    data.indexBuffer->Release();
    canvasbatchdetail::DropSheets(data.subBatches, data.subBatchCount);
    nodes[nodeIndex].customData = nullptr;
}
