#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/ui/controls/ScrollRect.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A scroll view 400 x 400 over the canvas centre, its own rectangle the viewport, with a content 400 wide
// hanging from the view's top edge; anchored position y = 0 aligns the tops.
class UiScrollRectTest : public UiControlTest
{
protected:
    UiScrollRectTest()
    {
        GameObject* object = Make("scroll view", canvas);
        object->AddComponent<RectTransform>()->SetSizeDelta(Vector2(400.0f, 400.0f));
        scroll = object->AddComponent<ScrollRect>();
        GameObject* contentObject = Make("content", object);
        content = contentObject->AddComponent<RectTransform>();
        content->SetAnchorMin(Vector2(0.5f, 1.0f));
        content->SetAnchorMax(Vector2(0.5f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetSizeDelta(Vector2(400.0f, 1000.0f));
        content->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    // Screen points over the view; overlay canvases have no camera, so screen and world coincide.
    Vector2 ViewCentre()
    {
        auto* corners = pravix::Array<Vector3>::New(4);
        scroll->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return Vector2((corners->Data()[0].x + corners->Data()[2].x) * 0.5f,
                       (corners->Data()[0].y + corners->Data()[2].y) * 0.5f);
    }
    PointerEventRecord* Drag(float dy)
    {
        PointerEventRecord* record = Pointer();
        record->SetScreenPosition(ViewCentre());
        scroll->HandleInitDrag(record);
        scroll->HandleBeginDrag(record);
        record->SetScreenPosition(Vector2::Add(ViewCentre(), Vector2(0.0f, dy)));
        scroll->HandleDrag(record);
        return record;
    }
    void Frame(double seconds)
    {
        world.AdvanceFrame(seconds);
        scroll->LateUpdate();
    }
    float Y() { return content->GetAnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, TheVerticalPositionIsOneAtTheTopZeroAtTheBottomAndAHalfBetween)
{
    for (auto [y, expected] : {std::pair{0.0f, 1.0f}, std::pair{600.0f, 0.0f}, std::pair{300.0f, 0.5f}})
    {
        content->SetAnchoredPosition(Vector2(0.0f, y));
        EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), expected) << "content at " << y;
    }
}

TEST_F(UiScrollRectTest, SettingTheSamePositionTwiceMovesOnce)
{
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    scroll->SetVelocity(Vector2(0.0f, 50.0f));
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 50.0f) << "nothing moved, so the speed stays";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 0.0f);
}

TEST_F(UiScrollRectTest, ContentSmallerThanTheViewCountsAsViewSizedAroundItsPivot)
{
    content->SetSizeDelta(Vector2(400.0f, 200.0f));
    for (auto [y, expected] : {std::pair{0.0f, 0.0f}, std::pair{10.0f, 0.0f}, std::pair{-10.0f, 1.0f}})
    {
        content->SetAnchoredPosition(Vector2(0.0f, y));
        EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), expected) << "content at " << y;
    }
}

TEST_F(UiScrollRectTest, AnElasticDragPastTheEdgeShowsTheRubberBandAndSpringsBack)
{
    PointerEventRecord* record = Drag(-100.0f);
    // 400 (1 - 1 / (100 x 0.55 / 400 + 1)) past the top edge.
    const float shown = 400.0f * (1.0f - 1.0f / (100.0f * 0.55f / 400.0f + 1.0f));
    EXPECT_NEAR(shown, 48.35f, 0.01f);
    EXPECT_NEAR(Y(), -shown, 1e-3f);

    scroll->HandleEndDrag(record);
    // A critically damped spring from rest: x(t) = x0 (1 + w t) e^(-w t), w = 2 / 0.1.
    for (int frame = 1; frame <= 12; frame++)
    {
        Frame(1.0 / 60.0);
        const double t = frame / 60.0;
        EXPECT_NEAR(Y(), -shown * (1.0 + 20.0 * t) * std::exp(-20.0 * t), 0.25) << "frame " << frame;
    }
    // Below 1 unit a second the speed drops to 0 and that frame's step is not applied, so the spring
    // settles within a tenth of a unit.
    for (int frame = 0; frame < 120; frame++)
        Frame(1.0 / 60.0);
    EXPECT_NEAR(Y(), 0.0f, 0.1f);
}

TEST_F(UiScrollRectTest, ClampedStopsAtTheEdgeAndUnrestrictedNeverCorrects)
{
    scroll->SetMovementType(ScrollMovementType::Clamped);
    scroll->HandleEndDrag(Drag(-100.0f));
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    PointerEventRecord* wheel = Pointer();
    wheel->SetScrollDelta(Vector2(0.0f, 50.0f));
    scroll->HandleScroll(wheel);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f) << "the wheel stops at the edge too";

    scroll->SetMovementType(ScrollMovementType::Unrestricted);
    scroll->HandleEndDrag(Drag(-100.0f));
    EXPECT_NEAR(Y(), -100.0f, 1e-3f);
    for (int frame = 0; frame < 30; frame++)
        Frame(1.0 / 30.0);
    EXPECT_NEAR(Y(), -100.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, InertiaKeepsTheDecelerationRatePerSecondAtAnyFrameRate)
{
    for (int fps : {30, 144})
    {
        content->SetSizeDelta(Vector2(400.0f, 4000.0f));
        content->SetAnchoredPosition(Vector2(0.0f, 1000.0f));
        Frame(1.0 / fps);
        scroll->SetVelocity(Vector2(0.0f, 1000.0f));
        for (int frame = 0; frame < fps; frame++)
            Frame(1.0 / fps);
        EXPECT_NEAR(scroll->GetVelocity().y, 135.0f, 0.01f) << fps << " frames a second";
        // Each frame moves by the decayed speed: 1000 dt r (1 - r^n) / (1 - r) with r = 0.135^dt.
        const double dt = 1.0 / fps;
        const double r = std::pow(0.135, dt);
        EXPECT_NEAR(Y() - 1000.0f, 1000.0 * dt * r * (1.0 - std::pow(r, fps)) / (1.0 - r), 0.05) << fps;
        for (int frame = 0; frame < 3 * fps; frame++)
            Frame(1.0 / fps);
        EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 0.0f) << "stopped once below 1";
    }
}

TEST_F(UiScrollRectTest, AVerticalOnlyViewTurnsAHorizontalWheelVertical)
{
    content->SetAnchoredPosition(Vector2(0.0f, 300.0f));
    struct Case
    {
        Vector2 wheel;
        float moved;
    };
    for (const Case& c : {Case{Vector2(10.0f, 0.0f), 10.0f}, Case{Vector2(3.0f, 5.0f), -5.0f}})
    {
        const float before = Y();
        PointerEventRecord* wheel = Pointer();
        wheel->SetScrollDelta(c.wheel);
        scroll->HandleScroll(wheel);
        EXPECT_NEAR(Y() - before, c.moved, 1e-3f);
        EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, 0.0f);
    }
}

TEST_F(UiScrollRectTest, AFrameWithoutTimeKeepsTheSampledVelocity)
{
    content->SetAnchoredPosition(Vector2(0.0f, 300.0f));
    PointerEventRecord* record = Drag(0.0f);
    Frame(0.1);
    record->SetScreenPosition(Vector2::Add(ViewCentre(), Vector2(0.0f, 10.0f)));
    scroll->HandleDrag(record);
    Frame(0.1);
    const float sampled = scroll->GetVelocity().y;
    EXPECT_NEAR(sampled, 100.0f, 1e-3f) << "10 units in 0.1 s, fully taken at dt x 10 = 1";
    record->SetScreenPosition(Vector2::Add(ViewCentre(), Vector2(0.0f, 20.0f)));
    scroll->HandleDrag(record);
    Frame(0.0);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, sampled);
}

TEST_F(UiScrollRectTest, DisablingStopsTheMotionAndLetsGoOfTheScrollbar)
{
    GameObject* barObject = Make("bar", scroll->GetGameObject());
    barObject->AddComponent<RectTransform>()->SetSizeDelta(Vector2(20.0f, 400.0f));
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    bar->SetValue(0.5f);
    EXPECT_NEAR(Y(), 300.0f, 1e-3f) << "the bar moves the content";

    scroll->SetVelocity(Vector2(0.0f, 500.0f));
    scroll->SetEnabled(false);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 0.0f);
    bar->SetValue(0.0f);
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, AnAutoHidingBarThatExpandsTheViewHidesWhenTheContentFits)
{
    GameObject* viewObject = Make("viewport", scroll->GetGameObject());
    auto* view = viewObject->AddComponent<RectTransform>();
    view->SetAnchorMin(Vector2(0.0f, 0.0f));
    view->SetAnchorMax(Vector2(1.0f, 1.0f));
    content->SetParent(view, false);
    GameObject* barObject = Make("bar", scroll->GetGameObject());
    auto* barRect = barObject->AddComponent<RectTransform>();
    barRect->SetAnchorMin(Vector2(1.0f, 0.0f));
    barRect->SetAnchorMax(Vector2(1.0f, 1.0f));
    barRect->SetSizeDelta(Vector2(20.0f, 0.0f));
    auto* bar = barObject->AddComponent<Scrollbar>();
    scroll->SetViewport(view);
    scroll->SetVerticalScrollbar(bar);
    scroll->SetVerticalScrollbarSpacing(5.0f);
    scroll->SetVerticalScrollbarVisibility(ScrollbarVisibility::AutoHideAndExpandViewport);

    content->SetSizeDelta(Vector2(300.0f, 300.0f));
    Canvas::SendWillRenderCanvases();
    Frame(1.0 / 60.0);
    Canvas::SendWillRenderCanvases();
    EXPECT_FALSE(barObject->GetActiveSelf());
    EXPECT_FLOAT_EQ(view->GetRect().width, 400.0f);

    // The late update shows the bar from the bounds it refreshed a frame before; the next layout pass,
    // which a content fitter would ask for, narrows the view.
    content->SetSizeDelta(Vector2(300.0f, 1000.0f));
    Frame(1.0 / 60.0);
    Frame(1.0 / 60.0);
    LayoutRebuilder::MarkLayoutForRebuild(scroll->GetComponent<RectTransform>());
    Canvas::SendWillRenderCanvases();
    EXPECT_TRUE(barObject->GetActiveSelf());
    EXPECT_FLOAT_EQ(view->GetRect().width, 375.0f) << "the bar's width and the spacing";
}
} // namespace
} // namespace TessalyEngine::UI::testing
