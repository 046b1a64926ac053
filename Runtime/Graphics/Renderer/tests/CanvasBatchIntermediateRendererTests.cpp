#include <gtest/gtest.h>

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/Material.h"

namespace
{
ShaderPropertySheet* NewSheet()
{
    void* memory = AllocateWithLabel(sizeof(ShaderPropertySheet), 16, kMemShader, 0, __FILE__, __LINE__);
    return new (memory) ShaderPropertySheet(kMemShader);
}

DrawBuffersRange Range(uint32_t firstIndexByte, uint32_t indexCount)
{
    return DrawBuffersRange{kPrimitiveTriangles, firstIndexByte, indexCount, 0, 0, 4, 0, 0};
}

// Two buffers without device storage, one sheet and the list a camera would hold; each holds the test's
// own reference throughout, so the counts show what the renderers and their nodes took.
class CanvasBatchRendererTest : public testing::Test
{
protected:
    void TearDown() override
    {
        list.Truncate(0);
        owner.ReleaseAll();
        sheet->DropReference(kMemShader);
        vertices->Release();
        indices->Release();
        Object::DestroyAndFree(material);
    }

    CanvasBatchIntermediateRenderer* Make(uint16_t sortKey, IntermediateRendererList* cameraList)
    {
        return CanvasBatchIntermediateRenderer::Create(owner, vertices, nullptr, 24, indices, Matrix4x4f::identity,
                                                       sortKey, AABB(Vector3f(1, 2, 0), Vector3f(1, 1, 0)),
                                                       material->GetInstanceID(), 3, 0, false, cameraList);
    }

    SharedGfxBuffer* vertices = SharedGfxBuffer::Create(nullptr);
    SharedGfxBuffer* indices = SharedGfxBuffer::Create(nullptr);
    ShaderPropertySheet* sheet = NewSheet();
    Material* material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    AssetUserList owner;
    IntermediateRendererList list;
};
} // namespace

TEST_F(CanvasBatchRendererTest, ACameraBatchJoinsTheCamerasListAndTheOwnersUsersWithItsBuffers)
{
    CanvasBatchIntermediateRenderer* renderer = Make(7, &list);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetRendererType(), IntermediateRenderer::kCanvasBatchRendererType);
    EXPECT_EQ(renderer->GetMaterialID(0), material->GetInstanceID());
    EXPECT_EQ(renderer->GetLayer(), 3);
    EXPECT_TRUE(renderer->IsLinkedToAssetOwner());
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetItems()[0].renderer, renderer);
    EXPECT_FLOAT_EQ(list.GetBounds()[0].m_Center.y, 2.0f);
    EXPECT_EQ(vertices->GetRefCount(), 2);
    EXPECT_EQ(indices->GetRefCount(), 2);

    list.Truncate(0);
    EXPECT_TRUE(owner.IsEmpty()) << "a destroyed renderer leaves its owner's users";
    EXPECT_EQ(vertices->GetRefCount(), 1);
    EXPECT_EQ(indices->GetRefCount(), 1);
}

TEST_F(CanvasBatchRendererTest, WithoutACameraTheBatchIsDrawnByEveryCamera)
{
    IntermediateRendererList& shared = GetRendererScene()->GetIntermediateRenderers();
    const size_t before = shared.GetCount();
    CanvasBatchIntermediateRenderer* renderer = Make(0, nullptr);
    ASSERT_EQ(shared.GetCount(), before + 1);
    EXPECT_EQ(shared.GetItems()[before].renderer, renderer);
    shared.Truncate(before);
}

// A node holds its own references, so it outlives the renderer; no sub-batches, no node.
TEST_F(CanvasBatchRendererTest, NodesCopyTheSubBatchesWithReferencesAndDropThemAtCleanUp)
{
    CanvasBatchIntermediateRenderer* renderer = Make(0x1234, &list);
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        queue.nodes.resize_fill(2, RenderNode{});
        PageBumpAllocator allocator(queue.pages);
        EXPECT_EQ(renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{1.0f, 0, &allocator}), -1);

        renderer->AddSubBatch(Range(0, 6), sheet);
        renderer->AddSubBatch(Range(12, 6), nullptr);
        EXPECT_EQ(sheet->GetRefCount(), 2);
        ASSERT_EQ(renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{1.0f, 1, &allocator}), 1);
        const RenderNode& node = queue.GetNode(1);
        EXPECT_EQ(uint16_t(node.canvasOrder), 0x1234);
        EXPECT_EQ(node.renderCallback, &CanvasBatchIntermediateRenderer::DrawNode);
        const auto& data = *static_cast<const CanvasBatchIntermediateRenderer::RenderData*>(node.customData);
        ASSERT_EQ(data.subBatchCount, 2u);
        EXPECT_EQ(data.subBatches[1].range.firstIndexByte, 12u);
        EXPECT_EQ(data.vertexStride, 24u);
        EXPECT_EQ(sheet->GetRefCount(), 3);
        EXPECT_EQ(vertices->GetRefCount(), 3);

        list.Truncate(0);
        EXPECT_EQ(sheet->GetRefCount(), 2) << "the node's copy still holds the sheet";
        EXPECT_EQ(indices->GetRefCount(), 2);
    }
    EXPECT_EQ(sheet->GetRefCount(), 1);
    EXPECT_EQ(vertices->GetRefCount(), 1);
    EXPECT_EQ(indices->GetRefCount(), 1);
}

// The owner's geometry going first: every linked renderer lets go and draws nothing more.
TEST_F(CanvasBatchRendererTest, TheOwnerReleasesTheGeometryOfEveryLinkedRenderer)
{
    CanvasBatchIntermediateRenderer* first = Make(0, &list);
    CanvasBatchIntermediateRenderer* second = Make(1, &list);
    first->AddSubBatch(Range(0, 6), sheet);
    second->AddSubBatch(Range(0, 6), sheet);
    EXPECT_EQ(vertices->GetRefCount(), 3);

    owner.ReleaseAll();
    EXPECT_FALSE(first->IsLinkedToAssetOwner());
    EXPECT_FALSE(second->IsLinkedToAssetOwner());
    EXPECT_EQ(first->GetSubBatchCount(), 0u);
    EXPECT_EQ(sheet->GetRefCount(), 1);
    EXPECT_EQ(vertices->GetRefCount(), 1);
    EXPECT_EQ(indices->GetRefCount(), 1);
    RenderNodeQueue queue(kMemTempJobAlloc);
    queue.nodes.resize_fill(1, RenderNode{});
    PageBumpAllocator allocator(queue.pages);
    EXPECT_EQ(second->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{1.0f, 0, &allocator}), -1);
}
