#include <gtest/gtest.h>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/FlatQuadWidget.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// Widgets finding, leaving and joining the panels that draw them as their trees are activated and moved.
class KitePanelMembershipTest : public UiToolkitTest
{
protected:
    ~KitePanelMembershipTest() override
    {
        UIDrawCall::DisposeAll();
        UICamera::selectedObject = nullptr;
        UICamera::hoverObject = nullptr;
    }

    static bool Draws(KitePanel* panel, KiteWidget* widget) { return panel->widgets->IndexOf(widget) >= 0; }
    // A started widget enabled where no panel was yet.
    FlatQuadWidget* StartedOrphan(const char* name, GameObject* parent)
    {
        auto* widget = MakeWith<FlatQuadWidget>(name, parent);
        widget->Start();
        return widget;
    }

    // The shader the panels' draw calls make their material of.
    ToolkitShaders shaders{{"Kite/Plain"}};
};

TEST_F(KitePanelMembershipTest, ActivatingATreeHasItsStartedWidgetsJoinTheirPanel)
{
    auto* panel = MakeWith<KitePanel>("root");
    GameObject* root = panel->GetGameObject();
    FlatQuadWidget* moved = StartedOrphan("moved", Make("elsewhere"));
    moved->GetCachedTransform()->SetParent(Make("child", root)->GetTransform());
    moved->changed = false;
    ASSERT_FALSE(Draws(panel, moved)) << "moving alone tells the widget nothing";
    KiteTools::SetActive(root, true);
    EXPECT_TRUE(Draws(panel, moved)) << "an active tree activated again still has its widgets find their panel";
    EXPECT_TRUE(moved->changed);

    KiteTools::SetActive(root, false);
    EXPECT_FALSE(root->GetActiveSelf());
    EXPECT_FALSE(Draws(panel, moved));
    KiteTools::SetActive(root, true);
    EXPECT_TRUE(Draws(panel, moved));
    KiteTools::SetActive(nullptr, true);
}

TEST_F(KitePanelMembershipTest, OnlyAStartedEnabledWidgetLooksForItsPanel)
{
    GameObject* root = Make("root");
    auto* unstarted = MakeWith<FlatQuadWidget>("unstarted", root);
    FlatQuadWidget* disabled = StartedOrphan("disabled", root);
    disabled->SetEnabled(false);
    FlatQuadWidget* waiting = StartedOrphan("waiting", root);
    auto* panel = root->AddComponent<KitePanel>();
    unstarted->RemoveFromPanel();
    EXPECT_EQ(unstarted->CreatePanel(), nullptr);
    EXPECT_EQ(disabled->CreatePanel(), nullptr);
    waiting->RemoveFromPanel();
    waiting->Update();
    EXPECT_TRUE(Draws(panel, waiting)) << "the frame step joins the panel";
    EXPECT_FALSE(Draws(panel, unstarted));
    EXPECT_FALSE(Draws(panel, disabled));
}

TEST_F(KitePanelMembershipTest, ARaycastDepthAskedBeforeTheStartLeavesTheWidgetFreeToJoinItsPanel)
{
    auto* panel = MakeWith<KitePanel>("panel");
    panel->SetDepth(2);
    auto* widget = MakeWith<FlatQuadWidget>("widget", Make("elsewhere"));
    widget->SetDepth(7);
    widget->GetCachedTransform()->SetParent(panel->GetCachedTransform());
    EXPECT_EQ(widget->GetRaycastDepth(), 7) << "not started: no panel yet";
    EXPECT_EQ(widget->GetPanel(), nullptr);
    widget->Start();
    EXPECT_EQ(widget->GetRaycastDepth(), 2007);
    EXPECT_TRUE(Draws(panel, widget)) << "the panel it is weighed by draws it";
}

TEST_F(KitePanelMembershipTest, AMovedTreeLeavesItsPanelForTheNewOneAndFadesWithIt)
{
    auto* first = MakeWith<KitePanel>("first");
    auto* second = MakeWith<KitePanel>("second");
    second->SetAlpha(0.5f);
    GameObject* item = Make("item", first->GetGameObject());
    FlatQuadWidget* widget = StartedOrphan("widget", item);
    ASSERT_TRUE(Draws(first, widget));
    EXPECT_FLOAT_EQ(widget->GetCumulativeAlpha(), 1.0f);

    item->GetTransform()->SetParent(second->GetTransform());
    KiteTools::NotifyParentChanged(item);
    EXPECT_FALSE(Draws(first, widget));
    EXPECT_TRUE(Draws(second, widget));
    EXPECT_FLOAT_EQ(widget->GetCumulativeAlpha(), 0.5f) << "the rect above is looked up again";
    EXPECT_ANY_THROW(KiteTools::NotifyParentChanged(nullptr));
}

TEST_F(KitePanelMembershipTest, TheLifecycleRunNowLeavesTheTreeDrawn)
{
    GameObject* root = Make("root");
    auto* widget = MakeWith<FlatQuadWidget>("widget", root);
    auto* panel = root->AddComponent<KitePanel>();
    widget->RemoveFromPanel();
    StepClock(2.0);
    KiteTools::InvokeLifecycleNow(root);
    EXPECT_TRUE(Draws(panel, widget)) << "started, then its update found the panel";
    ASSERT_EQ(panel->drawCalls->count, 1) << "the panel's late update drew it";
    EXPECT_EQ(widget->drawCall.Get(), panel->drawCalls->GetAt(0).Get());
}

// A scene swapped within a frame: the panels that updated this frame are gone, and the next scene's panel
// still draws this frame rather than waiting out a stamp that belonged to them.
TEST_F(KitePanelMembershipTest, APanelOfTheNextSceneDrawsInTheFrameTheLastOneLeft)
{
    StepClock(1.0);
    GameObject* before = Make("before");
    MakeWith<FlatQuadWidget>("widget", before);
    before->AddComponent<KitePanel>();
    KiteTools::InvokeLifecycleNow(before);
    TessalyEngine::Object::DestroyImmediate(before);

    GameObject* after = Make("after");
    MakeWith<FlatQuadWidget>("widget", after);
    auto* panel = after->AddComponent<KitePanel>();
    KiteTools::InvokeLifecycleNow(after);
    EXPECT_EQ(panel->drawCalls->count, 1);
}

TEST_F(KitePanelMembershipTest, KeyNavigationSelectsAtStartAndOnEveryLaterEnable)
{
    auto* marked = MakeWith<KiteKeyNavigation>("marked");
    marked->startsSelected = true;
    auto* plain = MakeWith<KiteKeyNavigation>("plain");
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr) << "nothing before the start";
    plain->Start();
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);
    marked->Start();
    EXPECT_EQ(UICamera::GetSelectedObject(), marked->GetGameObject());

    UICamera::SetSelectedObject(plain->GetGameObject());
    marked->SetEnabled(false);
    marked->SetEnabled(true);
    EXPECT_EQ(UICamera::GetSelectedObject(), marked->GetGameObject());
    EXPECT_GE(KiteKeyNavigation::list->IndexOf(marked), 0);
}
} // namespace
} // namespace Game
