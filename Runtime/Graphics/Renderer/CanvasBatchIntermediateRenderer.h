#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Renderer/AssetUser.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"

class IntermediateRendererList;
class SharedGfxBuffer;
class ShaderPropertySheet;
class VertexDeclaration;

// One draw range of a canvas batch with the properties it is drawn with (null: none of its own).
struct CanvasSubBatch
{
    DrawBuffersRange range;
    ShaderPropertySheet* sheet;
};

// Draws one batch of a canvas's geometry for one camera or for every camera, from the vertex and index
// buffers the canvas shares with it. The canvas owns the geometry: when it goes first it makes the
// renderer release it, after which the renderer yields no node. Blocks come from a pool of their own.
// Main thread; its nodes' draws run wherever the render loop runs, from the nodes' own references.
class CanvasBatchIntermediateRenderer : public IntermediateRenderer, public AssetUser
{
public:
    // What a node of a canvas batch keeps, so that it outlives its renderer.
    struct RenderData
    {
        SharedGfxBuffer* vertexBuffer;
        SharedGfxBuffer* indexBuffer;
        uint32_t vertexStride;
        VertexDeclaration* vertexDeclaration;
        uint32_t subBatchCount;
        CanvasSubBatch* subBatches;
    };

    ~CanvasBatchIntermediateRenderer() override;
    // Made only by Create, in a block of the pool; deleting gives the block back.
    static void operator delete(void* block);

    // The renderers' pool, made by the renderer module at start-up and destroyed at its clean-up.
    static void CreatePool();
    static void DestroyPool();

    // The renderer joins the owner's users and the camera's list (the list every camera draws when null),
    // which owns it; the buffers gain a reference each. Null, after an error, without the pool or a list.
    static CanvasBatchIntermediateRenderer* Create(AssetUserList& owner, SharedGfxBuffer* vertexBuffer,
                                                   VertexDeclaration* vertexDeclaration, uint32_t vertexStride,
                                                   SharedGfxBuffer* indexBuffer, const Matrix4x4f& matrix,
                                                   uint16_t sortKey, const AABB& localBounds, int32_t materialID,
                                                   int32_t layer, uint32_t shadowCastingMode, bool receiveShadows,
                                                   IntermediateRendererList* cameraList);

    // The sheet gains a reference.
    void AddSubBatch(const DrawBuffersRange& range, ShaderPropertySheet* sheet);
    // Drops the sub-batches' sheets and both buffers.
    void ReleaseGeometry() override;

    // No node without sub-batches; otherwise the node draws each sub-batch from its own copy.
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override;

    size_t GetSubBatchCount() const { return m_SubBatches.size(); }
    uint16_t GetSortKey() const { return m_SortKey; }

    // The node's draw, with the pass data being the pass's vertex channel mask (a uint32_t).
    static void DrawNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
    static void CleanupNode(RenderNode* nodes, uint32_t nodeIndex);

private:
    CanvasBatchIntermediateRenderer() : IntermediateRenderer(kCanvasBatchRendererType) {}

    SharedGfxBuffer* m_VertexBuffer = nullptr;
    SharedGfxBuffer* m_IndexBuffer = nullptr;
    uint32_t m_VertexStride = 0;
    VertexDeclaration* m_VertexDeclaration = nullptr;
    uint16_t m_SortKey = 0;
    dynamic_array<CanvasSubBatch> m_SubBatches{kMemDynamicArray};
};
