#include "Runtime/Transform/RendererBounds.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class RendererBounds : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        SetRendererService(&m_Renderers);
    }
    void TearDown() override
    {
        SetRendererService(nullptr);
        TransformTest::TearDown();
    }
    BoundsTestRenderer* AddRenderer(Transform& transform)
    {
        BoundsTestRenderer* renderer = static_cast<BoundsTestRenderer*>(
            Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform.GetGameObject().AttachComponent(*renderer);
        return renderer;
    }

    FakeRendererService m_Renderers;
};

TEST_F(RendererBounds, WithoutARendererOrWithEmptyBoundsTheBoxIsZero)
{
    Transform* t = NewTransform("Bare");
    AABB box(Vector3f(9.0f, 9.0f, 9.0f), Vector3f(9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(GetRendererBoundsInTransformSpace(&t->GetGameObject(), box));
    EXPECT_EQ(box.m_Extent.x, 0.0f);

    BoundsTestRenderer* renderer = AddRenderer(*t);
    renderer->localBounds = AABB(Vector3f(4.0f, 5.0f, 6.0f), Vector3f(0.0f, 0.0f, 0.0f));
    renderer->boundsDirty = true;
    EXPECT_FALSE(GetRendererBoundsInTransformSpace(&t->GetGameObject(), box));
    EXPECT_EQ(box.m_Center.x, 0.0f);
    EXPECT_EQ(renderer->updates, 1);
    EXPECT_FALSE(renderer->boundsDirty);

    renderer->localBounds.m_Extent = Vector3f(0.0f, 0.0f, 0.0001f);
    EXPECT_TRUE(GetRendererBoundsInTransformSpace(&t->GetGameObject(), box));
    EXPECT_EQ(renderer->updates, 1);
}

TEST_F(RendererBounds, ADirtyRendererIsRefreshedAndItsOwnTransformGivesItsLocalBounds)
{
    Transform* parent = NewTransform("Parent");
    Transform* t = NewTransform("Drawn");
    ASSERT_TRUE(t->SetParent(parent, kLocalPositionStays));
    parent->SetLocalPositionRotationScale(Vector3f(3.0f, 1.0f, -2.0f), Quaternionf(0.0f, 0.0f, 0.6f, 0.8f),
                                          Vector3f(2.0f, 2.0f, 2.0f));
    t->SetLocalPosition(Vector3f(1.0f, 1.0f, 1.0f));
    BoundsTestRenderer* renderer = AddRenderer(*t);
    renderer->localBounds = AABB(Vector3f(0.5f, -1.0f, 2.0f), Vector3f(1.0f, 2.0f, 3.0f));
    renderer->transformInfoDirty = true;
    AABB box;
    ASSERT_TRUE(GetRendererBoundsInTransformSpace(&t->GetGameObject(), box));
    EXPECT_EQ(renderer->updates, 1);
    EXPECT_FALSE(renderer->transformInfoDirty);
    for (int axis = 0; axis < 3; axis++)
    {
        EXPECT_NEAR((&box.m_Center.x)[axis], (&renderer->localBounds.m_Center.x)[axis], 1e-4f);
        EXPECT_NEAR((&box.m_Extent.x)[axis], (&renderer->localBounds.m_Extent.x)[axis], 1e-4f);
    }
}

TEST_F(RendererBounds, RectTransformsSizeThemselvesToTheirSprite)
{
    UI::RectTransform* rect = static_cast<UI::RectTransform*>(NewTransform("Sprite", UI::RectTransform::kClassID));
    rect->SecondaryReset();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(100.0f, 100.0f));
    AddRenderer(*rect);
    rect->SecondaryReset();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(rect->GetPivot().x, 0.25f);
    EXPECT_FLOAT_EQ(rect->GetPivot().y, 0.25f);
    m_Renderers.hasSprite = false;
    rect->SecondaryReset();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(1.0f, 1.0f));
}
} // namespace
