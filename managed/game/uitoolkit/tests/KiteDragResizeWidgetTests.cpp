#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/dragging/KiteDragResizeWidget.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// A 200 × 200 widget centred on the origin under a 400 × 400 camera, so screen (x, y) is world
// (x − 200, y − 200); its resize handle sits on the bottom-right corner, screen (300, 100).
class DragResizeTest : public UICameraTest
{
protected:
    DragResizeTest()
    {
        MakeEventCamera("camera", 0.0f, 400, 400);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        widget = MakeWith<KiteWidget>("widget");
        widget->GetGameObject()->AddComponent<EventLog>();
        widget->SetWidth(200);
        widget->SetHeight(200);
        resize = MakeBox("handle", Vector3(100.0f, -100.0f, -1.0f), Vector3(10.0f, 10.0f, 1.0f))
                     ->AddComponent<KiteDragResizeWidget>();
        resize->widget = widget;
        // Pressed, then started by a first move that does not resize yet.
        MoveMouse(300.0f, 100.0f);
        Frame(1.50);
        Frame(1.52);
        SetLeftButton(true);
        Frame(1.54);
        MoveTo(305.0f, 100.0f);
    }

    void MoveTo(float x, float y)
    {
        MoveMouse(x, y);
        at += 0.02;
        Frame(at);
    }
    // Corners 0 and 2 in world x, y.
    std::vector<float> Corners()
    {
        pravix::Array<Vector3>* c = widget->GetWorldCorners();
        return {(*c)[0].x, (*c)[0].y, (*c)[2].x, (*c)[2].y};
    }
    std::vector<int> Size() { return {widget->GetWidth(), widget->GetHeight()}; }

    KiteWidget* widget = nullptr;
    KiteDragResizeWidget* resize = nullptr;
    double at = 1.56;
};

TEST_F(DragResizeTest, TheBottomRightPivotFollowsThePointerWithinTheLimitsAndComesBackExactly)
{
    ASSERT_TRUE(resize->IsResizing());
    EXPECT_EQ(Size(), (std::vector<int>{200, 200}));

    MoveTo(355.0f, 70.0f);
    EXPECT_EQ(Size(), (std::vector<int>{250, 230}));
    EXPECT_EQ(Corners(), (std::vector<float>{-100.0f, -130.0f, 150.0f, 100.0f})) << "the top-left corner stays";

    MoveTo(155.0f, 250.0f);
    EXPECT_EQ(Size(), (std::vector<int>{100, 100})) << "inwards the minimum holds";
    EXPECT_EQ(Corners(), (std::vector<float>{-100.0f, 0.0f, 0.0f, 100.0f}));

    MoveTo(305.0f, 100.0f);
    EXPECT_EQ(Size(), (std::vector<int>{200, 200}));
    EXPECT_EQ(Corners(), (std::vector<float>{-100.0f, -100.0f, 100.0f, 100.0f}));

    SetLeftButton(false);
    Frame(at + 0.02);
    EXPECT_FALSE(resize->IsResizing());
}

TEST_F(DragResizeTest, ATurnedWidgetGrowsAlongItsOwnAxesByThePointersTravelTurnedIntoThem)
{
    SetLeftButton(false);
    Frame(at += 0.02);
    widget->GetTransform()->SetLocalRotation(TessalyEngine::Quaternion::FromEuler(Vector3(0.0f, 0.0f, 90.0f)));
    MoveTo(300.0f, 100.0f);
    SetLeftButton(true);
    Frame(at += 0.02);
    MoveTo(305.0f, 100.0f);
    ASSERT_TRUE(resize->IsResizing());
    // (+50, −30) in the parent is (−30, −50) along the widget's own x and y: the right edge comes in by 30,
    // the bottom goes down by 50.
    MoveTo(355.0f, 70.0f);
    EXPECT_EQ(Size(), (std::vector<int>{170, 250}));
}

TEST_F(DragResizeTest, RefreshingAnchorsBroadcastsOncePerStepEvenWithoutAChange)
{
    resize->refreshAnchors = true;
    Log().clear();
    MoveTo(355.0f, 70.0f);
    resize->maximumWidth = 250;
    MoveTo(400.0f, 70.0f);
    EXPECT_EQ(Size(), (std::vector<int>{250, 230})) << "past the maximum nothing changes";
    MoveTo(400.0f, 72.0f);
    EXPECT_EQ(Size(), (std::vector<int>{250, 228}));
    int anchors = 0;
    for (const std::string& line : Log())
        anchors += line == "widget UpdateAnchors" ? 1 : 0;
    EXPECT_EQ(anchors, 3);
}
} // namespace
} // namespace Game
