#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// An intermediate-type renderer that records what the scene tells it.
class TestRenderer : public BaseRenderer
{
public:
    explicit TestRenderer(float x = 0.0f) : BaseRenderer(12), m_X(x) {}

    int GetLayer() const override { return 3; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int) const override { return 0; }
    void UpdateTransformInfo() override
    {
        m_RendererData.worldMatrix.m_Data[12] = m_X;
        m_RendererData.worldAABB = AABB(Vector3f(m_X, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
        m_Updates++;
    }
    void BecameVisible() override
    {
        BaseRenderer::BecameVisible();
        m_VisibleCalls++;
    }
    void BecameInvisible() override
    {
        BaseRenderer::BecameInvisible();
        m_InvisibleCalls++;
    }
    void SetSceneHandle(int32_t handle) override { m_Handle = handle; }

    float m_X;
    int m_Updates = 0;
    int m_VisibleCalls = 0;
    int m_InvisibleCalls = 0;
    int32_t m_Handle = -1;
};

struct SceneFixture : testing::Test
{
    RendererScene scene;
    std::vector<TestRenderer> renderers = std::vector<TestRenderer>(4);

    void AddAll()
    {
        for (TestRenderer& renderer : renderers)
            renderer.m_Handle = scene.AddRenderer(&renderer);
    }
};

TEST_F(SceneFixture, AddingRefreshesBoundsAndStartsWithoutMotion)
{
    TestRenderer renderer(5.0f);
    renderer.m_RendererData.prevWorldMatrix.m_Data[12] = -7.0f;
    EXPECT_EQ(scene.AddRenderer(&renderer), 0);
    EXPECT_EQ(renderer.m_Updates, 1);
    EXPECT_FLOAT_EQ(scene.GetBounds()[0].m_Center.x, 5.0f);
    EXPECT_FLOAT_EQ(renderer.m_RendererData.prevWorldMatrix.m_Data[12], 5.0f);
    EXPECT_EQ(scene.GetItems()[0].layer, 3u);
    EXPECT_EQ(scene.GetItems()[0].occlusionPosition, -1);
}

TEST_F(SceneFixture, AddingWhileRenderingIsRefused)
{
    LogCapture log;
    TestRenderer renderer;
    scene.SetRendering(true);
    EXPECT_EQ(scene.AddRenderer(&renderer), -1);
    EXPECT_EQ(scene.AddRenderer(nullptr), -1);
    scene.SetRendering(false);
    EXPECT_EQ(log.Count("Enabling or adding a Renderer during rendering; this is not allowed. Renderer '' will not "
                        "be added."),
              1);
    EXPECT_TRUE(log.Contains("Renderer '<null>' will not be added."));
    EXPECT_EQ(scene.GetItemCount(), 0u);
    EXPECT_EQ(scene.AddRenderer(&renderer), 0);
}

TEST_F(SceneFixture, HandlesOutsideTheSceneAreInvalid)
{
    AddAll();
    for (int32_t handle : {-1, 4, 1000})
    {
        LogCapture log;
        EXPECT_EQ(scene.RemoveRenderer(handle), nullptr) << handle;
        EXPECT_EQ(log.Count("Invalid SceneHandle"), 1) << handle;
    }
    EXPECT_EQ(scene.GetItemCount(), 4u);
}

TEST_F(SceneFixture, MiddleRemovalMovesTheLastItemAndTellsIt)
{
    AddAll();
    renderers[3].m_X = 30.0f;
    scene.MarkBoundsDirty(3);
    EXPECT_EQ(scene.RemoveRenderer(1), &renderers[1]);
    ASSERT_EQ(scene.GetItemCount(), 3u);
    EXPECT_EQ(scene.GetItems()[1].renderer, &renderers[3]);
    EXPECT_EQ(renderers[3].m_Handle, 1);
    // The moved item's queued bounds refresh follows it to its new handle.
    renderers[3].boundsDirty = true;
    scene.RefreshDirtyBounds();
    EXPECT_FLOAT_EQ(scene.GetBounds()[1].m_Center.x, 30.0f);

    // The last item leaves without moving anything.
    EXPECT_EQ(scene.RemoveRenderer(2), &renderers[2]);
    EXPECT_EQ(scene.GetItemCount(), 2u);
    EXPECT_EQ(renderers[0].m_Handle, 0);
    EXPECT_EQ(renderers[3].m_Handle, 1);
}

TEST_F(SceneFixture, RemovalsWhileRenderingWaitForTheEnd)
{
    AddAll();
    scene.SetRendering(true);
    EXPECT_EQ(scene.RemoveRenderer(0), &renderers[0]);
    EXPECT_EQ(scene.RemoveRenderer(2), &renderers[2]);
    EXPECT_EQ(scene.RemoveRenderer(2), &renderers[2]);
    EXPECT_EQ(scene.GetItemCount(), 4u);
    EXPECT_NE(scene.GetItems()[2].flags & RendererSceneItem::kRemovalPending, 0);
    // Nested render brackets: only the outermost end lets the removals through.
    scene.SetRendering(true);
    scene.SetRendering(false);
    scene.ApplyPendingRemovals();
    EXPECT_EQ(scene.GetItemCount(), 4u);
    scene.SetRendering(false);
    scene.ApplyPendingRemovals();

    // Removed largest first, each hole filled from the end: exactly renderers 1 and 3 remain.
    ASSERT_EQ(scene.GetItemCount(), 2u);
    std::vector<BaseRenderer*> left = {scene.GetItems()[0].renderer, scene.GetItems()[1].renderer};
    EXPECT_EQ(left, (std::vector<BaseRenderer*>{&renderers[3], &renderers[1]}));
    EXPECT_EQ(renderers[3].m_Handle, 0);
    EXPECT_EQ(renderers[1].m_Handle, 1);
}

TEST_F(SceneFixture, VisibilityEventsFollowFrames)
{
    AddAll();
    const int32_t seen[] = {0, 2};
    const int32_t onlyFirst[] = {0};
    // Frame 1: 0 and 2 come into sight; frame 2: 0 stays, 2 leaves; frame 3: nothing is seen.
    scene.NotifyVisible(nullptr, 0, seen, 2);
    scene.NotifyVisible(nullptr, 0, seen, 2);
    EXPECT_EQ(renderers[0].m_VisibleCalls, 1);
    EXPECT_TRUE(renderers[2].IsVisibleInScene());
    EXPECT_FALSE(renderers[1].IsVisibleInScene());
    scene.EndFrameVisibility();
    EXPECT_EQ(renderers[2].m_InvisibleCalls, 0);

    scene.NotifyVisible(nullptr, 0, onlyFirst, 1);
    scene.EndFrameVisibility();
    EXPECT_EQ(renderers[0].m_VisibleCalls, 1);
    EXPECT_EQ(renderers[0].m_InvisibleCalls, 0);
    EXPECT_EQ(renderers[2].m_InvisibleCalls, 1);
    EXPECT_FALSE(renderers[2].IsVisibleInScene());

    scene.EndFrameVisibility();
    scene.EndFrameVisibility();
    EXPECT_EQ(renderers[0].m_InvisibleCalls, 1);
    EXPECT_EQ(renderers[2].m_InvisibleCalls, 1);
    EXPECT_EQ(renderers[1].m_VisibleCalls + renderers[1].m_InvisibleCalls, 0);
}

// Culling hands its visible lists to the engine list; every living scene hears of them.
TEST_F(SceneFixture, CullsReachTheSceneThroughTheEngineList)
{
    AddAll();
    FixedCallbackList<const VisibleIndexList*, const RendererSource*>& culled = EngineCallbacks::Get().renderersCulled;
    const int listening = culled.Count();
    {
        RendererScene another;
        EXPECT_EQ(culled.Count(), listening + 1);
    }
    EXPECT_EQ(culled.Count(), listening);

    int32_t seen[] = {1, 3};
    VisibleIndexList lists[kRendererSourceCount];
    lists[kDynamicSceneRenderers] = VisibleIndexList{seen, 2, 2};
    const RendererSource sources[kRendererSourceCount];
    culled.Invoke(lists, sources);
    EXPECT_EQ(renderers[1].m_VisibleCalls, 1);
    EXPECT_EQ(renderers[3].m_VisibleCalls, 1);
    EXPECT_EQ(renderers[0].m_VisibleCalls + renderers[2].m_VisibleCalls, 0);
}

// A renderer that disables itself when told it left sight: its removal waits for the walk to end.
TEST_F(SceneFixture, RemovalFromAnInvisibleNotificationWaitsForTheWalk)
{
    struct SelfRemovingRenderer : TestRenderer
    {
        RendererScene* scene = nullptr;
        void BecameInvisible() override
        {
            TestRenderer::BecameInvisible();
            EXPECT_EQ(scene->RemoveRenderer(m_Handle), this);
            EXPECT_EQ(scene->GetItemCount(), 2u);
        }
    };
    SelfRemovingRenderer leaving;
    leaving.scene = &scene;
    TestRenderer staying;
    leaving.m_Handle = scene.AddRenderer(&leaving);
    staying.m_Handle = scene.AddRenderer(&staying);
    const int32_t both[] = {0, 1};
    scene.NotifyVisible(nullptr, 0, both, 2);
    scene.EndFrameVisibility();
    scene.EndFrameVisibility();
    ASSERT_EQ(scene.GetItemCount(), 1u);
    EXPECT_EQ(scene.GetItems()[0].renderer, &staying);
    EXPECT_EQ(staying.m_Handle, 0);
}

TEST(RendererModuleTest, StartUpKeepsOneSceneUntilCleanUp)
{
    RendererScene* started = GetRendererScene();
    ASSERT_NE(started, nullptr);
    CreateRendererScene();
    EXPECT_EQ(GetRendererScene(), started);
    CleanupRendererModule();
    EXPECT_EQ(GetRendererScene(), nullptr);
    // Started again, as the rest of the binary runs it: the canvas batch pool and the bindings with the scene.
    RegisterRendererModule();
    EXPECT_NE(GetRendererScene(), nullptr);
}
} // namespace
