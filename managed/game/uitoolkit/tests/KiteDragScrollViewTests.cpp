#include <gtest/gtest.h>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector4;

class KiteDragScrollViewTest : public UiToolkitTest
{
protected:
    KiteScrollView* View(const char* name, GameObject* parent = nullptr)
    {
        auto* panel = MakeWith<KitePanel>(name, parent);
        panel->clipping = KitePanel::kSoftClip;
        panel->SetClipRegion(Vector4(0.0f, 0.0f, 100.0f, 100.0f));
        auto* view = panel->GetGameObject()->AddComponent<KiteScrollView>();
        view->restrictWithinPanel = false;
        return view;
    }
};

TEST_F(KiteDragScrollViewTest, AnItemsEventsReachTheScrollViewAbove)
{
    KiteScrollView* view = View("list");
    int finished = 0;
    view->onDragFinished = KiteScrollView::DragFinished::Create([&] { ++finished; });
    auto* relay = MakeWith<KiteDragScrollView>("item", view->GetGameObject());
    relay->Start();
    EXPECT_EQ(relay->scrollView.Get(), view);
    relay->OnPress(true);
    relay->OnPress(false);
    EXPECT_EQ(finished, 1);

    view->movement = KiteScrollView::kVertical;
    StepClock(1.0);
    relay->OnPan(Vector2(0.0f, 2.0f));
    StepClock(1.02);
    view->LateUpdate();
    EXPECT_LT(view->GetTransform()->GetLocalPosition().y, 0.0f);

    // Disabled, it passes nothing on.
    relay->SetEnabled(false);
    relay->OnPress(true);
    relay->OnPress(false);
    EXPECT_EQ(finished, 1);
}

TEST_F(KiteDragScrollViewTest, AHandAssignedScrollViewIsKeptAfterARelease)
{
    KiteScrollView* outer = View("outer");
    KiteScrollView* assigned = View("assigned");
    auto* relay = MakeWith<KiteDragScrollView>("item", outer->GetGameObject());
    relay->draggablePanel = assigned;
    relay->OnEnable();
    EXPECT_EQ(relay->scrollView.Get(), assigned);
    EXPECT_EQ(relay->draggablePanel.Get(), nullptr);
    relay->Start();
    relay->OnPress(true);
    relay->OnPress(false);
    EXPECT_EQ(relay->scrollView.Get(), assigned);
}

TEST_F(KiteDragScrollViewTest, DisablingARelayMidPressReleasesItsScrollView)
{
    KiteScrollView* view = View("list");
    int finished = 0;
    view->onDragFinished = KiteScrollView::DragFinished::Create([&] { ++finished; });
    auto* relay = MakeWith<KiteDragScrollView>("item", view->GetGameObject());
    relay->Start();
    relay->OnPress(true);
    relay->OnDisable();
    EXPECT_EQ(finished, 1);
}
} // namespace
} // namespace Game
