#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnClick.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/scroll/KiteWrapContent.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

// A horizontal scroll view over a 100-wide window centred on the origin, and a list of items at the x
// positions given, under a centring component.
class KiteCenterScrollViewTest : public UiToolkitTest
{
protected:
    KiteCenterScrollViewTest()
    {
        panel = MakeWith<KitePanel>("panel");
        panel->clipping = KitePanel::kSoftClip;
        panel->SetClipRegion(Vector4(0.0f, 0.0f, 100.0f, 100.0f));
        view = panel->GetGameObject()->AddComponent<KiteScrollView>();
        view->movement = KiteScrollView::kHorizontal;
        list = Make("list", panel->GetGameObject());
    }
    ~KiteCenterScrollViewTest() override { UICamera::currentTouch = nullptr; }

    KiteCenterScrollViewOnChild* Centring(std::initializer_list<float> xs)
    {
        for (float x : xs)
        {
            items.push_back(Make("item", list));
            items.back()->GetTransform()->SetLocalPosition(Vector3(x, 7.0f, 0.0f));
        }
        auto* centring = list->AddComponent<KiteCenterScrollViewOnChild>();
        centring->onCentered = KiteCenterScrollViewOnChild::CenteredCallback::Create([this](GameObject* item)
                                                                                     { centered.push_back(item); });
        return centring;
    }

    KiteSpringPanel* Spring() { return panel->GetGameObject()->GetComponent<KiteSpringPanel>(); }

    KitePanel* panel = nullptr;
    KiteScrollView* view = nullptr;
    GameObject* list = nullptr;
    std::vector<GameObject*> items;
    std::vector<GameObject*> centered;
};

TEST_F(KiteCenterScrollViewTest, TheNearestItemIsSprungToTheCentreAlongTheScrollAxisOnly)
{
    KiteCenterScrollViewOnChild* centring = Centring({-130.0f, -30.0f, 70.0f});
    centring->CenterNearest();
    ASSERT_EQ(centered, (std::vector<GameObject*>{items[1]}));
    EXPECT_EQ(centring->GetCenteredItem(), items[1]);
    ASSERT_NE(Spring(), nullptr);
    EXPECT_FLOAT_EQ(Spring()->target.x, 30.0f);
    EXPECT_EQ(Spring()->target.y, 0.0f);
    EXPECT_EQ(Spring()->strength, 8.0f);
    // Found once, the scroll view knows its centring component.
    EXPECT_EQ(view->centerOnChild.Get(), centring);
}

TEST_F(KiteCenterScrollViewTest, OfTwoItemsAsNearTheFirstWins)
{
    Centring({-50.0f, 50.0f})->CenterNearest();
    EXPECT_EQ(centered, (std::vector<GameObject*>{items[0]}));
}

TEST_F(KiteCenterScrollViewTest, AReleaseCentresAndRunsTheDragFinishedCallbacks)
{
    KiteCenterScrollViewOnChild* centring = Centring({0.0f, 100.0f, 200.0f});
    centring->CenterNearest();
    centered.clear();
    int finished = 0;
    view->onDragFinished = KiteScrollView::DragFinished::Combine(
        view->onDragFinished.Get(), KiteScrollView::DragFinished::Create([&] { ++finished; }));
    view->momentumAmount = 0.0f;
    UICamera::currentCamera = MakeCamera("camera", 0.0f);
    UICamera::currentTouch = pravix::New<UICameraTouch>();
    UICamera::lastHitPoint = Vector3();
    view->HandlePress(true);
    UICamera::currentTouch->pos = Vector2(100.0f - 80.0f, 50.0f);
    view->HandleDrag();
    view->HandlePress(false);
    EXPECT_EQ(finished, 1);
    // Called by the release and again by the handler it registered: the item 20 left of the centre.
    ASSERT_FALSE(centered.empty());
    EXPECT_EQ(centered.back(), items[1]);
    EXPECT_FLOAT_EQ(Spring()->target.x, -100.0f);
    UICamera::currentCamera = nullptr;
}

TEST_F(KiteCenterScrollViewTest, ContentStillMovingRightSettlesOnTheItemItsMomentumWillBringToTheCentre)
{
    // Dragged 20 to the right, the two items stand 20 either side of the centre.
    KiteCenterScrollViewOnChild* centring = Centring({0.0f, -40.0f});
    UICamera::currentCamera = MakeCamera("camera", 0.0f);
    UICamera::currentTouch = pravix::New<UICameraTouch>();
    UICamera::lastHitPoint = Vector3();
    UICamera::currentTouch->pos = Vector2(100.0f, 50.0f);
    view->HandlePress(true);
    UICamera::currentTouch->pos = Vector2(120.0f, 50.0f);
    view->HandleDrag();
    ASSERT_FLOAT_EQ(items[0]->GetTransform()->GetPosition().x, 20.0f);
    ASSERT_GT(view->GetCurrentMomentum().x, 0.0f);
    UICamera::currentTouch = nullptr;
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[1]) << "the one the momentum carries to the centre";
    view->momentumAmount = 0.0f;
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[0]) << "at rest the tie goes to the first";
    UICamera::currentCamera = nullptr;
}

TEST_F(KiteCenterScrollViewTest, AFlickPastTheThresholdStepsToTheNeighbourAndStopsAtTheEnds)
{
    KiteCenterScrollViewOnChild* centring = Centring({0.0f, 100.0f, 200.0f});
    centring->flickThreshold = 50.0f;
    centring->CenterNearest();
    ASSERT_EQ(centring->GetCenteredItem(), items[0]);
    UICamera::currentTouch = pravix::New<UICameraTouch>();
    UICamera::currentTouch->totalDelta = Vector2(-60.0f, 0.0f);
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[1]);
    // Item 0 is still the nearest; a flick the other way from the first item stays on it.
    centring->CenterOnItem(items[0]->GetTransform());
    UICamera::currentTouch->totalDelta = Vector2(60.0f, 0.0f);
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[0]);
    UICamera::currentTouch->totalDelta = Vector2(40.0f, 0.0f);
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[0]);
}

TEST_F(KiteCenterScrollViewTest, AFlickPastTheFirstItemOfWrappingContentGoesToTheLastAndHiddenItemsAreSteppedOver)
{
    KiteCenterScrollViewOnChild* centring = Centring({0.0f, 100.0f, 200.0f, 300.0f});
    list->AddComponent<KiteWrapContent>();
    centring->flickThreshold = 50.0f;
    centring->CenterNearest();
    ASSERT_EQ(centring->GetCenteredItem(), items[0]);
    UICamera::currentTouch = pravix::New<UICameraTouch>();
    UICamera::currentTouch->totalDelta = Vector2(60.0f, 0.0f);
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[3]);

    items[1]->SetActive(false);
    centring->CenterOnItem(items[0]->GetTransform());
    UICamera::currentTouch->totalDelta = Vector2(-60.0f, 0.0f);
    centring->CenterNearest();
    EXPECT_EQ(centring->GetCenteredItem(), items[2]) << "the next active item";
}

TEST_F(KiteCenterScrollViewTest, WithoutAScrollViewAboveTheComponentStops)
{
    auto* lone = MakeWith<KiteCenterScrollViewOnChild>("lone");
    Make("child", lone->GetGameObject());
    lone->CenterNearest();
    EXPECT_FALSE(lone->GetEnabled());
}

TEST_F(KiteCenterScrollViewTest, AClickedItemWithoutACentringComponentSpringsTheClippedPanel)
{
    GameObject* item = Make("item", list);
    item->GetTransform()->SetLocalPosition(Vector3(40.0f, 25.0f, 0.0f));
    panel->GetTransform()->SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
    item->AddComponent<KiteCenterScrollViewOnClick>()->OnClick();
    ASSERT_NE(Spring(), nullptr);
    EXPECT_FLOAT_EQ(Spring()->target.x, -40.0f);
    EXPECT_FLOAT_EQ(Spring()->target.y, 3.0f);
    EXPECT_EQ(Spring()->strength, 6.0f);
}
} // namespace
} // namespace Game
