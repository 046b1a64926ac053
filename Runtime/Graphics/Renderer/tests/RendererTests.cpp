#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// A renderer and a listener on an active game object at (0, 2, 0); the renderer is queued, not yet in
// the scene.
class RendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_GameObject = NewGameObject("Drawn");
        static_cast<Transform*>(m_GameObject->FindTransform())->SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
        m_Listener = AddTestComponent<MessageListener>(*m_GameObject);
        m_Renderer = AddTestComponent<TestRenderer>(*m_GameObject);
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        Renderer::ProcessPendingSceneUpdates(true);
    }

    static void JoinScene() { Renderer::ProcessPendingSceneUpdates(false); }

    const RendererSceneItem& SceneItem() const { return GetRendererScene()->GetItems()[m_Renderer->GetSceneHandle()]; }

    GameObject* m_GameObject = nullptr;
    MessageListener* m_Listener = nullptr;
    TestRenderer* m_Renderer = nullptr;
};

TEST(RendererSortingKeyTest, OrdersByLayerValueThenOrderAsOneUnsignedNumber)
{
    struct Case
    {
        int16_t layerValue;
        int16_t order;
        uint32_t key;
    };
    const Case cases[] = {
        {-32768, -32768, 0x00000000u}, {32767, 32767, 0xFFFFFFFFu}, {0, 0, 0x80008000u}, {-1, 32767, 0x7FFFFFFFu}};
    for (const Case& c : cases)
        EXPECT_EQ(Renderer::ComputeSortingKey(c.layerValue, c.order), c.key) << c.layerValue << ", " << c.order;
}

TEST_F(RendererTest, EnablingWaitsForTheNextSceneUpdateWhileDisablingLeavesAtOnce)
{
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
    JoinScene();
    ASSERT_NE(m_Renderer->GetSceneHandle(), -1);
    EXPECT_EQ(SceneItem().renderer, static_cast<BaseRenderer*>(m_Renderer));

    m_Renderer->SetEnabled(false);
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
    m_Renderer->SetEnabled(true);
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
    JoinScene();
    EXPECT_NE(m_Renderer->GetSceneHandle(), -1);

    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
    JoinScene();
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
}

TEST_F(RendererTest, RenderersQueuedWhileTheQueueIsHandledWaitForTheDeferredPass)
{
    GameObject* other = NewGameObject("Other");
    TestRenderer* late = AddTestComponent<TestRenderer>(*other);
    late->SetEnabled(false);
    m_Renderer->onMembershipUpdate = [late] { late->SetEnabled(true); };
    JoinScene();
    EXPECT_NE(m_Renderer->GetSceneHandle(), -1);
    EXPECT_EQ(late->GetSceneHandle(), -1);
    JoinScene();
    EXPECT_EQ(late->GetSceneHandle(), -1);
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_NE(late->GetSceneHandle(), -1);
    m_Renderer->onMembershipUpdate = nullptr;
    DestroyGameObject(other);
}

TEST_F(RendererTest, ARenderableOffRendererStaysOutOfTheScene)
{
    m_Renderer->SetRenderable(false);
    JoinScene();
    EXPECT_EQ(m_Renderer->GetSceneHandle(), -1);
    m_Renderer->SetRenderable(true);
    JoinScene();
    EXPECT_NE(m_Renderer->GetSceneHandle(), -1);
}

TEST_F(RendererTest, LeavingTheSceneWhileVisibleSendsOnBecameInvisibleOnce)
{
    JoinScene();
    m_Renderer->BecameVisible();
    EXPECT_TRUE(m_Renderer->IsVisible());
    EXPECT_EQ(m_Listener->heard, std::vector<std::string>{"OnBecameVisible"});

    m_Renderer->SetEnabled(false);
    EXPECT_FALSE(m_Renderer->IsVisible());
    EXPECT_EQ(m_Listener->heard, (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible"}));
    m_Renderer->SetEnabled(true);
    JoinScene();
    m_Renderer->SetEnabled(false);
    EXPECT_EQ(m_Listener->heard.size(), 2u);
}

TEST_F(RendererTest, TheSceneEntryTakesTheWorldBoundsAndFollowsTheLayer)
{
    m_GameObject->SetLayer(4);
    JoinScene();
    const AABB bounds = GetRendererScene()->GetBounds()[m_Renderer->GetSceneHandle()];
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.y, 2.0f);
    EXPECT_EQ(SceneItem().layer, 4u);
    m_GameObject->SetLayer(9);
    EXPECT_EQ(SceneItem().layer, 9u);

    static_cast<Transform*>(m_GameObject->FindTransform())->SetPosition(Vector3f(0.0f, -3.0f, 0.0f));
    EXPECT_NE(SceneItem().flags & RendererSceneItem::kBoundsDirtyQueued, 0);
    GetRendererScene()->RefreshDirtyBounds();
    EXPECT_FLOAT_EQ(GetRendererScene()->GetBounds()[m_Renderer->GetSceneHandle()].m_Center.y, -3.0f);
}

TEST_F(RendererTest, ABatchWhoseRootIsGoneDrawsWithTheIdentityTransform)
{
    ASSERT_NE(Renderer::GetIdentityTransform(), nullptr);
    EXPECT_EQ(m_Renderer->GetEffectiveTransform(), m_GameObject->FindTransform());
    m_Renderer->SetMaterialCount(2);
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 2;
    m_Renderer->m_StaticBatchRoot = PPtr<Transform>(987654);
    EXPECT_EQ(m_Renderer->GetEffectiveTransform(), Renderer::GetIdentityTransform());
    EXPECT_STREQ(Renderer::GetIdentityTransform()->GetName(), "InternalIdentityTransform");
    m_Renderer->transformDirty = true;
    EXPECT_FLOAT_EQ(m_Renderer->GetWorldAABB().m_Center.y, 0.0f);
}

TEST_F(RendererTest, MaterialCountBoundsTheStaticBatchAndSubsetIndices)
{
    m_Renderer->SetMaterialCount(3);
    m_Renderer->SetMaterialID(77, 2);
    EXPECT_EQ(m_Renderer->GetMaterialID(2), 77);
    m_Renderer->m_RendererData.staticBatchFirstSubMesh = 4;
    EXPECT_EQ(m_Renderer->GetSubsetIndex(5), 9);
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 2;
    EXPECT_EQ(m_Renderer->GetSubsetIndex(5), 5);
    EXPECT_EQ(m_Renderer->GetSubsetIndex(0), 4);
    m_Renderer->SetMaterialCount(1);
    EXPECT_EQ(m_Renderer->m_RendererData.staticBatchSubMeshCount, 1);
    EXPECT_EQ(m_Renderer->GetMaterialCount(), 1);
    m_Renderer->ClearStaticBatchInfo();
    EXPECT_EQ(m_Renderer->m_RendererData.staticBatchFirstSubMesh, 0);
    EXPECT_TRUE(m_Renderer->boundsDirty);
}

TEST_F(RendererTest, SortingLayersAreCheckedByUniqueIDOnlyWhenTheyChange)
{
    TagManager* tags = NewTestObject<TagManager>();
    const std::vector<SortingLayerEntry> layers = {{LabelledString("Back", kMemString), 11},
                                                   {LabelledString("Default", kMemString), 0},
                                                   {LabelledString("Front", kMemString), 22}};
    tags->ApplyStoredNames(nullptr, nullptr, &layers);
    SetGameManagerByIndex(kTagManager, tags);

    m_Renderer->SetSortingOrder(-2);
    m_Renderer->SetSortingLayerName("Back");
    EXPECT_EQ(m_Renderer->GetSortingLayerID(), 11);
    EXPECT_EQ(m_Renderer->GetSortingLayerValue(), -1);
    EXPECT_EQ(m_Renderer->GetSortingKey(), Renderer::ComputeSortingKey(-1, -2));
    EXPECT_EQ(std::string(m_Renderer->GetSortingLayerName().data()), "Back");
    {
        LogCapture log;
        m_Renderer->SetSortingLayerID(2);
        EXPECT_EQ(log.Count("Invalid layer id. Please use the unique id of the layer (which is not the same as its "
                            "index in the list)."),
                  1);
        EXPECT_EQ(m_Renderer->GetSortingLayerID(), 11);
    }
    SetGameManagerByIndex(kTagManager, nullptr);
    Object::DestroyAndFree(tags);
    LogCapture log;
    m_Renderer->SetSortingLayerID(11);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RendererTest, APropertySheetSharedWithAnotherReaderIsCopiedBeforeItIsWritten)
{
    ShaderPropertySheet* own = m_Renderer->GetWritablePropertySheet();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetRefCount(), 1);
    EXPECT_EQ(m_Renderer->GetWritablePropertySheet(), own);

    own->AddReference();
    ShaderPropertySheet* copy = m_Renderer->GetWritablePropertySheet();
    EXPECT_NE(copy, own);
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(own->GetRefCount(), 1);
    own->DropReference(kMemShader);
    m_Renderer->ReleasePropertySheet();
    EXPECT_EQ(m_Renderer->GetPropertySheet(), nullptr);
}

TEST_F(RendererTest, ARendererDestroyedInTheSceneLeavesIt)
{
    JoinScene();
    const size_t count = GetRendererScene()->GetItemCount();
    m_GameObject->RemoveComponentAtIndex(static_cast<size_t>(m_GameObject->GetComponentIndex(m_Renderer)));
    Object::DestroyAndFree(m_Renderer);
    EXPECT_EQ(GetRendererScene()->GetItemCount(), count - 1);
}
} // namespace
