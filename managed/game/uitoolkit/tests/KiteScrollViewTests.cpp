#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

// A 100 × 100 clipping window over content twice as wide and tall, laid out so that the window starts
// at the content's top-left corner, seen by an orthographic camera of 200 × 100 pixels.
class KiteScrollViewTest : public UiToolkitTest
{
protected:
    KiteScrollViewTest()
    {
        StepClock(m_Now);
        panel = MakeWith<KitePanel>("panel");
        panel->clipping = KitePanel::kSoftClip;
        panel->SetClipRegion(Vector4(0.0f, 0.0f, 100.0f, 100.0f));
        auto* content = MakeWith<KiteWidget>("content", panel->GetGameObject());
        content->SetDimensions(200, 200);
        content->GetTransform()->SetLocalPosition(Vector3(50.0f, -50.0f, 0.0f));
        view = panel->GetGameObject()->AddComponent<KiteScrollView>();
        UICamera::currentCamera = MakeCamera("camera", 0.0f);
        UICamera::currentTouch = pravix::New<UICameraTouch>();
        UICamera::SetCurrentScheme(UICamera::kTouchScheme);
    }
    ~KiteScrollViewTest() override
    {
        UICamera::currentCamera = nullptr;
        UICamera::currentTouch = nullptr;
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    }

    void Advance(double seconds = 0.02)
    {
        m_Now += seconds;
        StepClock(m_Now);
    }

    // Presses at the world point (z = 0) and drags the touch to another.
    void Drag(Vector2 from, Vector2 to)
    {
        UICamera::lastHitPoint = Vector3(from.x, from.y, 0.0f);
        view->HandlePress(true);
        UICamera::currentTouch->pos = Vector2(to.x + 100.0f, to.y + 50.0f);
        view->HandleDrag();
    }

    Vector3 Position() { return panel->GetTransform()->GetLocalPosition(); }

    KitePanel* panel = nullptr;
    KiteScrollView* view = nullptr;

private:
    double m_Now = 1.0;
};

TEST_F(KiteScrollViewTest, ADragMovesTheContentAlongItsMovementOnly)
{
    struct Case
    {
        KiteScrollView::Movement movement;
        Vector2 custom;
        Vector3 moved;
    };
    const Case cases[] = {
        {KiteScrollView::kHorizontal, Vector2(1.0f, 0.0f), Vector3(30.0f, 0.0f, 0.0f)},
        {KiteScrollView::kVertical, Vector2(1.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f)},
        {KiteScrollView::kUnrestricted, Vector2(1.0f, 0.0f), Vector3(30.0f, 20.0f, 0.0f)},
        {KiteScrollView::kCustom, Vector2(0.5f, 1.0f), Vector3(15.0f, 20.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        panel->GetTransform()->SetLocalPosition(Vector3());
        panel->SetClipOffset(Vector2());
        view->movement = c.movement;
        view->customMovement = c.custom;
        Drag(Vector2(0.0f, 0.0f), Vector2(30.0f, 20.0f));
        EXPECT_FLOAT_EQ(Position().x, c.moved.x) << c.movement;
        EXPECT_FLOAT_EQ(Position().y, c.moved.y) << c.movement;
        EXPECT_FLOAT_EQ(panel->GetClipOffset().x, -c.moved.x) << c.movement;
        EXPECT_FLOAT_EQ(panel->GetClipOffset().y, -c.moved.y) << c.movement;
        view->restrictWithinPanel = false;
        view->HandlePress(false);
        view->restrictWithinPanel = true;
    }
    EXPECT_EQ(view->CanMoveHorizontally(), true);
    view->customMovement = Vector2(0.0f, 1.0f);
    EXPECT_EQ(view->CanMoveHorizontally(), false);
    EXPECT_EQ(view->CanMoveVertically(), true);
}

TEST_F(KiteScrollViewTest, MomentumAfterTheReleaseDecaysUntilTheContentSettles)
{
    view->movement = KiteScrollView::kHorizontal;
    int finished = 0;
    view->onDragFinished = KiteScrollView::DragFinished::Create([&] { ++finished; });
    Drag(Vector2(0.0f, 0.0f), Vector2(-30.0f, 0.0f));
    view->HandlePress(false);
    EXPECT_EQ(finished, 1);
    ASSERT_LT(view->GetCurrentMomentum().x, 0.0f);

    float lastStep = INFINITY;
    float before = Position().x;
    for (int i = 0; i < 5; ++i)
    {
        Advance();
        view->LateUpdate();
        const float step = before - Position().x;
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, lastStep);
        lastStep = step;
        before = Position().x;
    }
    for (int i = 0; i < 2000 && view->GetCurrentMomentum().x != 0.0f; ++i)
    {
        Advance();
        view->LateUpdate();
    }
    EXPECT_EQ(view->GetCurrentMomentum().x, 0.0f);
    // Settled, a frame neither moves nor allocates.
    const float settled = Position().x;
    Advance();
    const uint64_t allocations = pravix::ThreadAllocationCount();
    view->LateUpdate();
    EXPECT_EQ(pravix::ThreadAllocationCount(), allocations);
    EXPECT_EQ(Position().x, settled);
}

TEST_F(KiteScrollViewTest, ContentDraggedOutOfTheWindowSpringsBack)
{
    view->movement = KiteScrollView::kHorizontal;
    Drag(Vector2(0.0f, 0.0f), Vector2(40.0f, 0.0f));
    view->HandlePress(false);
    KiteSpringPanel* spring = panel->GetGameObject()->GetComponent<KiteSpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->GetEnabled());
    EXPECT_NEAR(spring->target.x, 0.0f, 1e-4f);
    EXPECT_EQ(spring->strength, 13.0f);
    spring->Start();
    for (int i = 0; i < 500 && spring->GetEnabled(); ++i)
    {
        Advance();
        spring->Update();
        view->LateUpdate();
    }
    EXPECT_FALSE(spring->GetEnabled());
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(panel->GetClipOffset().x, 0.0f, 1e-4f);
}

TEST_F(KiteScrollViewTest, TheControllerSchemeDoesNotDrag)
{
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    Drag(Vector2(0.0f, 0.0f), Vector2(-30.0f, 0.0f));
    EXPECT_EQ(Position().x, 0.0f);
}

TEST_F(KiteScrollViewTest, ScrollBarsShowTheWindowOverTheContentAndPlaceIt)
{
    view->movement = KiteScrollView::kUnrestricted;
    view->horizontalScrollBar = MakeWith<KiteProgressBar>("horizontal");
    view->verticalScrollBar = MakeWith<KiteProgressBar>("vertical");
    view->UpdateScrollBars(true);
    EXPECT_EQ(view->horizontalScrollBar->GetValue(), 0.0f);
    EXPECT_EQ(view->verticalScrollBar->GetValue(), 0.0f);

    view->SetDragAmount(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Position().x, -100.0f);
    EXPECT_FLOAT_EQ(Position().y, 100.0f);
    EXPECT_FLOAT_EQ(view->horizontalScrollBar->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(view->verticalScrollBar->GetValue(), 1.0f);

    view->horizontalScrollBar->SetValue(0.5f);
    view->UpdatePosition();
    EXPECT_FLOAT_EQ(Position().x, -50.0f);

    view->ResetPosition();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetClipOffset().x, 0.0f);
    EXPECT_EQ(view->horizontalScrollBar->GetValue(), 0.0f);
}

TEST_F(KiteScrollViewTest, APanMovesTheBarsOrScrollsAlongTheMovement)
{
    view->movement = KiteScrollView::kVertical;
    view->HandlePan(Vector2(3.0f, -1.0f));
    Advance();
    view->LateUpdate();
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_GT(Position().y, 0.0f);

    view->ResetPosition();
    view->horizontalScrollBar = MakeWith<KiteProgressBar>("horizontal");
    view->horizontalScrollBar->SetValue(0.0f);
    view->movement = KiteScrollView::kHorizontal;
    view->HandlePan(Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(view->horizontalScrollBar->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(Position().x, -25.0f);
}

TEST_F(KiteScrollViewTest, AScrollViewWithoutItsPanelMovesNothing)
{
    auto* lone = MakeWith<KiteScrollView>("lone");
    UICamera::lastHitPoint = Vector3();
    lone->HandlePress(true);
    UICamera::currentTouch->pos = Vector2(130.0f, 50.0f);
    lone->HandleDrag();
    lone->HandleScroll(1.0f);
    Advance();
    lone->LateUpdate();
    lone->HandlePress(false);
    EXPECT_EQ(lone->GetTransform()->GetLocalPosition().x, 0.0f);
}
} // namespace
} // namespace Game
