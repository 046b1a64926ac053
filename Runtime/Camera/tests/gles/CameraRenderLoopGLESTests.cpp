#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"

namespace
{
using namespace cameraglestest;

// A camera's render loop holder with a context over visible nodes the test lays out itself.
class CameraRenderLoopGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        camera = NewCamera(0.0f, 2, kBlue);
        scene = SharedRendererScene::Create();
    }
    void TearDown() override
    {
        camera->GetRenderLoop().EndCameraRender();
        scene->DropReference(kMemTempJobAlloc);
        CameraGLESTest::TearDown();
    }

    // A node at a distance whose slots hold the materials, each with a reference the queue gives back.
    RenderNode& AddNode(std::vector<Material*> materials, float distance)
    {
        m_Slots.push_back(std::vector<NodeMaterial>());
        for (Material* material : materials)
            m_Slots.back().push_back(NodeMaterial{material->RetainSharedData(), material->GetCustomRenderQueue()});
        RenderNode node;
        node.worldAABB = AABB(Vector3f(0.0f, 0.0f, distance), Vector3f(1.0f, 1.0f, 1.0f));
        node.rendererFlags = 1 << RendererData::kCastShadowsShift;
        node.materialCount = int32_t(materials.size());
        node.materials = m_Slots.back().data();
        scene->visibleNodes.nodes.push_back(node);
        return scene->visibleNodes.nodes.back();
    }

    std::vector<std::pair<int32_t, int32_t>> NodesAndQueues(const dynamic_array<RenderObjectRecord>& records) const
    {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const RenderObjectRecord& record : records)
            result.emplace_back(record.nodeIndex, record.renderQueue);
        return result;
    }

    Camera* camera = nullptr;
    SharedRendererScene* scene = nullptr;
    std::vector<std::vector<NodeMaterial>> m_Slots;
};

// Queue 2500 is the last opaque one; without a custom queue (-1) the shader's own (2000) decides. A node
// that only casts shadows is drawn by neither list.
TEST_F(CameraRenderLoopGLES, RenderQueuesSplitTheObjectsAndShadowOnlyNodesAreInNeither)
{
    m_Slots.reserve(4);
    AddNode({NewMaterial(*unlit, kRed, 2500), NewMaterial(*unlit, kRed, 2501), NewMaterial(*unlit, kRed)}, 10.0f);
    RenderNode& shadowsOnly = AddNode({NewMaterial(*unlit, kRed)}, 10.0f);
    shadowsOnly.rendererFlags = 3 << RendererData::kCastShadowsShift;
    RenderLoopContext& context = *RenderLoopContext::Create(*camera, *scene, camera->GetRenderLoop());
    BuildRenderObjectLists(context);
    EXPECT_EQ(NodesAndQueues(context.opaqueObjects), (std::vector<std::pair<int32_t, int32_t>>{{0, 2500}, {0, 2000}}));
    EXPECT_EQ(NodesAndQueues(context.transparentObjects), (std::vector<std::pair<int32_t, int32_t>>{{0, 2501}}));
}

// Two sub-meshes of a static batch from sub-mesh 5: the third material draws the batch's last one again.
TEST_F(CameraRenderLoopGLES, AStaticallyBatchedNodeDrawsTheSubMeshesOfItsBatch)
{
    Material* material = NewMaterial(*unlit, kRed);
    RenderNode& node = AddNode({material, material, material}, 10.0f);
    node.staticBatchFirstSubMesh = 5;
    node.staticBatchSubMeshCount = 2;
    node.meshId = 7;
    RenderLoopContext& context = *RenderLoopContext::Create(*camera, *scene, camera->GetRenderLoop());
    BuildRenderObjectLists(context);
    std::vector<uint32_t> subMeshes;
    std::vector<uint32_t> batchKeys;
    for (const RenderObjectRecord& record : context.opaqueObjects)
    {
        subMeshes.push_back(record.subMesh);
        batchKeys.push_back(record.batchKey);
    }
    EXPECT_EQ(subMeshes, (std::vector<uint32_t>{5, 6, 6}));
    EXPECT_EQ(batchKeys, (std::vector<uint32_t>{(7u << 16) | 5, (7u << 16) | 6, (7u << 16) | 6}));
}

// With the orthographic sort distances are view depths: two objects side by side sort alike.
TEST_F(CameraRenderLoopGLES, OrthographicSortDistancesIgnoreTheLateralPosition)
{
    Material* material = NewMaterial(*unlit, kRed);
    AddNode({material}, 10.0f);
    AddNode({material}, 10.0f).worldAABB.m_Center.x = 30.0f;
    camera->m_TransparencySortMode = kTransparencySortOrthographic;
    RenderLoopContext& context = *RenderLoopContext::Create(*camera, *scene, camera->GetRenderLoop());
    context.orthographicSort = true;
    context.worldToCamera = camera->GetWorldToCameraMatrix();
    BuildRenderObjectLists(context);
    ASSERT_EQ(context.opaqueObjects.size(), 2u);
    EXPECT_FLOAT_EQ(context.opaqueObjects[0].sortDistance, context.opaqueObjects[1].sortDistance);
    EXPECT_FLOAT_EQ(context.opaqueObjects[0].viewDepth, 10.0f);
}

// Slot 1 reads whatever target is active; the end of a render gives every slot's texture back to the
// temporary pool and leaves the slots empty.
TEST_F(CameraRenderLoopGLES, TheEndOfARenderReturnsTheSlotsTexturesToThePool)
{
    if (TemporaryRenderTexturePoolInstance() == nullptr)
        CreateTemporaryRenderTexturePool();
    TemporaryRenderTexturePool& pool = *TemporaryRenderTexturePoolInstance();
    CameraRenderLoop& holder = camera->GetRenderLoop();
    RenderTexture* depthNormals = pool.Acquire(16, 16, 0, 0, 0, 0, 0, 1);
    RenderTexture* motion = pool.Acquire(16, 16, 0, 0, 0, 0, 0, 1);
    ASSERT_NE(depthNormals, nullptr);
    holder.SetTarget(kTargetSlotDepthNormals, depthNormals);
    holder.SetTarget(kTargetSlotMotionVectors, motion);
    RenderTexture::SetActiveTarget(motion);
    EXPECT_EQ(holder.GetTarget(kTargetSlotActive), motion);
    EXPECT_EQ(camera->GetRenderTarget(kTargetSlotDepthNormals), depthNormals);
    EXPECT_EQ(pool.GetLent().size(), 2u);
    RenderTexture::SetActiveTarget(nullptr);

    holder.EndCameraRender();
    EXPECT_TRUE(pool.GetLent().empty());
    EXPECT_EQ(holder.GetTarget(kTargetSlotDepthNormals), nullptr);
    EXPECT_EQ(holder.GetTarget(kTargetSlotMotionVectors), nullptr);
}
using ForwardLoopGLES = CameraGLESTest;

// The lightmap shader draws its colour as it is, and swapped to BGR under LIGHTMAP_ON: the lightmapped
// quad on the left takes the keyword from its batch's lightmap, the quad on the right drawn after it does
// not keep it.
TEST_F(ForwardLoopGLES, ALightmappedNodeDrawsWithTheLightmapKeyword)
{
    NewCamera(0.0f, 2, kGreen);
    Shader* lightmapShader = Load("LightmapColor.shader");
    Material* red = NewMaterial(*lightmapShader, kRed);
    AddQuad(*red, 0, 0, kWidth / 2, kHeight, 10.0f);
    IntermediateRendererList& renderers = GetRendererScene()->GetIntermediateRenderers();
    renderers.GetItems()[renderers.GetCount() - 1].renderer->m_RendererData.lightmapIndex = 0;
    AddQuad(*red, kWidth / 2, 0, kWidth, kHeight, 20.0f);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(At(pixels, 10, kHeight / 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(pixels, kWidth - 10, kHeight / 2), (Rgba{255, 0, 0, 255}));
}
} // namespace
