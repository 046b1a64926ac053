#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class RectTransformTest : public TransformTest
{
protected:
    UI::RectTransform* NewRect(const char* name)
    {
        return static_cast<UI::RectTransform*>(NewTransform(name, UI::RectTransform::kClassID));
    }
};

void ExpectRect(const Rectf& actual, const Rectf& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST_F(RectTransformTest, RectanglesFollowAnchorsPivotsAndSizes)
{
    struct Case
    {
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rectf rect;
        Vector2f localPosition;
    };
    const Case cases[] = {
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {100.0f, 100.0f},
         {0.5f, 0.5f},
         {-50.0f, -50.0f, 100.0f, 100.0f},
         {0.0f, 0.0f}},
        {{0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.5f, 0.5f},
         {-50.0f, -50.0f, 100.0f, 100.0f},
         {0.0f, 0.0f}},
        {{0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.0f, 0.0f},
         {-20.0f, -20.0f},
         {0.5f, 0.5f},
         {-40.0f, -40.0f, 80.0f, 80.0f},
         {0.0f, 0.0f}},
        {{0.0f, 0.0f},
         {0.0f, 0.0f},
         {10.0f, 5.0f},
         {20.0f, 10.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f, 20.0f, 10.0f},
         {-40.0f, -45.0f}},
        {{1.0f, 0.0f},
         {1.0f, 1.0f},
         {0.0f, 0.0f},
         {30.0f, 0.0f},
         {1.0f, 0.5f},
         {-30.0f, -50.0f, 30.0f, 100.0f},
         {50.0f, 0.0f}},
    };
    UI::RectTransform* parent = NewRect("Canvas");
    for (const Case& c : cases)
    {
        UI::RectTransform* child = NewRect("Element");
        ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child->GetRect(), c.rect);
        EXPECT_NEAR(child->GetLocalPosition().x, c.localPosition.x, 1e-4f);
        EXPECT_NEAR(child->GetLocalPosition().y, c.localPosition.y, 1e-4f);
    }
}

TEST_F(RectTransformTest, UnderAPlainTransformTheParentRectangleIsEmpty)
{
    Transform* parent = NewTransform("Plain");
    UI::RectTransform* child = NewRect("Element");
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    child->SetAnchorMin(Vector2f(0.0f, 0.0f));
    child->SetAnchorMax(Vector2f(1.0f, 1.0f));
    child->SetSizeDelta(Vector2f(40.0f, 30.0f));
    EXPECT_FLOAT_EQ(child->GetRect().width, 40.0f);
    EXPECT_FLOAT_EQ(child->GetRect().height, 30.0f);
}

TEST_F(RectTransformTest, NearlyEqualValuesAreIgnored)
{
    UI::RectTransform* rect = NewRect("Element");
    TransformListener* listener = Listen(*rect);
    const float nearly = std::nextafter(std::nextafter(100.0f, 200.0f), 200.0f);
    rect->SetSizeDelta(Vector2f(nearly, 100.0f));
    EXPECT_EQ(rect->GetSizeDelta().x, 100.0f);
    EXPECT_TRUE(listener->received.empty());
}

TEST_F(RectTransformTest, MovingByLocalPositionMovesTheAnchoredPosition)
{
    UI::RectTransform* parent = NewRect("Canvas");
    UI::RectTransform* child = NewRect("Element");
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    child->GetRect();
    TransformListener* listener = Listen(*child);
    child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(child->GetAnchoredPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(child->GetAnchoredPosition().y, 0.0f);
    EXPECT_EQ(listener->CountOf("OnRectTransformDimensionsChange"), 0);
}

TEST_F(RectTransformTest, ParentSizeChangesRippleDownChildrenFirst)
{
    UI::RectTransform* parent = NewRect("Canvas");
    UI::RectTransform* stretched = NewRect("Stretched");
    UI::RectTransform* fixed = NewRect("Fixed");
    for (UI::RectTransform* child : {stretched, fixed})
        ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    stretched->SetAnchorMin(Vector2f(0.0f, 0.0f));
    stretched->SetAnchorMax(Vector2f(1.0f, 1.0f));
    stretched->SetSizeDelta(Vector2f(0.0f, 0.0f));
    TransformListener* parentListener = Listen(*parent);
    TransformListener* stretchedListener = Listen(*stretched);
    TransformListener* fixedListener = Listen(*fixed);

    parent->SetSizeDelta(Vector2f(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(stretched->GetRect().width, 300.0f);
    EXPECT_EQ(stretchedListener->CountOf("OnRectTransformDimensionsChange"), 1);
    EXPECT_EQ(fixedListener->CountOf("OnRectTransformDimensionsChange"), 0);
    EXPECT_EQ(parentListener->CountOf("OnRectTransformDimensionsChange"), 1);
    // The child's report arrives first: the parent's message comes after its whole recursion.
    ASSERT_FALSE(stretchedListener->stamps.empty());
    EXPECT_LT(stretchedListener->stamps.back(), parentListener->stamps.back());
}

TEST_F(RectTransformTest, ReparentingKeepsSizeAndWorldPosition)
{
    UI::RectTransform* first = NewRect("First");
    UI::RectTransform* second = NewRect("Second");
    second->SetSizeDelta(Vector2f(400.0f, 300.0f));
    second->SetLocalPosition(Vector3f(70.0f, -20.0f, 0.0f));
    UI::RectTransform* child = NewRect("Child");
    ASSERT_TRUE(child->SetParent(first, kLocalPositionStays));
    child->SetAnchorMin(Vector2f(0.0f, 0.0f));
    child->SetAnchorMax(Vector2f(1.0f, 1.0f));
    child->SetSizeDelta(Vector2f(-10.0f, -30.0f));
    child->SetAnchoredPosition(Vector2f(4.0f, 6.0f));
    const Rectf before = child->GetRect();
    const Vector3f world = child->GetPosition();

    ASSERT_TRUE(child->SetParent(second, kWorldPositionStays));
    const Rectf after = child->GetRect();
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    EXPECT_NEAR(after.height, before.height, 1e-3f);
    const Vector3f moved = child->GetPosition();
    EXPECT_NEAR(moved.x, world.x, 1e-3f);
    EXPECT_NEAR(moved.y, world.y, 1e-3f);
}
} // namespace
