#include <gtest/gtest.h>

#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/FlatQuadWidget.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class KitePanelDrawingTest : public UiToolkitTest
{
protected:
    KitePanelDrawingTest() : panel(MakeWith<KitePanel>("panel")) {}
    ~KitePanelDrawingTest() override { UIDrawCall::DisposeAll(); }

    FlatQuadWidget* Quad(const char* name, int32_t depth, float x)
    {
        FlatQuadWidget* widget = MakeWith<FlatQuadWidget>(name, panel->GetGameObject());
        widget->SetDimensions(10, 10);
        widget->SetDepth(depth);
        widget->GetCachedTransform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        return widget;
    }

    // The shader the panels' draw calls make their material of.
    ToolkitShaders shaders{{"Kite/Plain"}};
    KitePanel* panel;
};

TEST_F(KitePanelDrawingTest, WidgetsOfOneMaterialShareADrawCallInDepthOrder)
{
    FlatQuadWidget* back = Quad("back", 1, 0.0f);
    FlatQuadWidget* front = Quad("front", 5, 20.0f);
    KitePanel::UpdateAll();
    ASSERT_EQ(panel->drawCalls->count, 1);
    UIDrawCall* drawCall = panel->drawCalls->GetAt(0).Get();
    EXPECT_EQ(back->drawCall.Get(), drawCall);
    EXPECT_EQ(front->drawCall.Get(), drawCall);
    EXPECT_EQ(drawCall->lowestDepth, 1);
    EXPECT_EQ(drawCall->highestDepth, 5);
    EXPECT_EQ(drawCall->GetBatchWidgetCount(), 2);
    EXPECT_EQ(drawCall->GetMesh()->GetVertexCount(), 8);
    EXPECT_EQ(drawCall->GetRenderQueue(), 3000);

    front->SetDepth(0);
    EXPECT_EQ(panel->widgets->GetAt(0).Get(), front) << "a depth change re-sorts the panel";
}

TEST_F(KitePanelDrawingTest, AnUnchangedPanelRedrawsNothingAndAMovedWidgetIsOnlyReTransformed)
{
    FlatQuadWidget* still = Quad("still", 1, 0.0f);
    FlatQuadWidget* moving = Quad("moving", 2, 20.0f);
    KitePanel::UpdateAll();
    UIDrawCall* drawCall = panel->drawCalls->GetAt(0).Get();
    pravix::Array<Vector3>* store = drawCall->vertices->items.Get();

    KitePanel::UpdateAll();
    EXPECT_EQ(still->fills, 1);
    EXPECT_EQ(panel->drawCalls->GetAt(0).Get(), drawCall);
    EXPECT_EQ(drawCall->vertices->items.Get(), store);

    moving->GetCachedTransform()->SetLocalPosition(Vector3(30.0f, 0.0f, 0.0f));
    KitePanel::UpdateAll();
    EXPECT_EQ(moving->fills, 1) << "moved, not redrawn";
    EXPECT_EQ(panel->drawCalls->GetAt(0).Get(), drawCall) << "refilled, not regrouped";
    EXPECT_EQ(moving->geometry->panelVertices->GetAt(0).x, 25.0f);
}

TEST_F(KitePanelDrawingTest, AWidgetMovedToAnotherPanelIsMappedIntoThatPanelsSpace)
{
    FlatQuadWidget* stays = Quad("stays", 1, 20.0f);
    FlatQuadWidget* moves = Quad("moves", 2, 0.0f);
    KitePanel* other = MakeWith<KitePanel>("other");
    other->GetCachedTransform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    other->GetCachedTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    FlatQuadWidget* there = MakeWith<FlatQuadWidget>("there", other->GetGameObject());
    there->SetDimensions(10, 10);
    there->GetCachedTransform()->SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    moves->Start();
    there->Start();
    KitePanel::UpdateAll();

    moves->GetCachedTransform()->SetParent(other->GetCachedTransform(), false);
    KiteTools::NotifyParentChanged(moves->GetGameObject());
    KitePanel::UpdateAll();
    EXPECT_FALSE(panel->widgets->Contains(moves));
    ASSERT_TRUE(other->widgets->Contains(moves));
    EXPECT_EQ(moves->geometry->panelVertices->GetAt(0).x, -5.0f) << "in the new panel's space, not the old one's";
    // Made under the scaled panel, "there" keeps its world size: local scale 1/2.
    EXPECT_EQ(there->geometry->panelVertices->GetAt(0).x, 10.0f - 0.5f * 5.0f);
    EXPECT_EQ(stays->geometry->panelVertices->GetAt(0).x, 15.0f);

    // Moving a panel moves nothing within it; moving the panel a widget lies in relative to it re-maps it.
    other->GetCachedTransform()->SetPosition(Vector3(-50.0f, 0.0f, 0.0f));
    there->GetCachedTransform()->SetParent(panel->GetCachedTransform(), true);
    KiteTools::NotifyParentChanged(there->GetGameObject());
    KitePanel::UpdateAll();
    EXPECT_EQ(moves->geometry->panelVertices->GetAt(0).x, -5.0f);
    ASSERT_TRUE(panel->widgets->Contains(there));
    EXPECT_EQ(there->geometry->panelVertices->GetAt(0).x, -50.0f + 2.0f * 10.0f - 5.0f);
}

TEST_F(KitePanelDrawingTest, AColourChangeRefillsOnlyItsOwnDrawCall)
{
    FlatQuadWidget* first = Quad("first", 1, 0.0f);
    FlatQuadWidget* second = Quad("second", 2, 20.0f);
    second->texture = pravix::New<TessalyEngine::Texture2D>(4, 4);
    KitePanel::UpdateAll();
    ASSERT_EQ(panel->drawCalls->count, 2);
    UIDrawCall* firstCall = first->drawCall.Get();
    UIDrawCall* secondCall = second->drawCall.Get();
    EXPECT_NE(firstCall, secondCall);
    EXPECT_EQ(secondCall->GetRenderQueue(), 3001);

    second->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    KitePanel::UpdateAll();
    EXPECT_EQ(first->fills, 1);
    EXPECT_EQ(second->fills, 2);
    EXPECT_EQ(first->drawCall.Get(), firstCall);
    EXPECT_EQ(second->drawCall.Get(), secondCall);
}

TEST_F(KitePanelDrawingTest, AHiddenWidgetLeavesTheDrawCalls)
{
    FlatQuadWidget* shown = Quad("shown", 1, 0.0f);
    FlatQuadWidget* fading = Quad("fading", 2, 20.0f);
    KitePanel::UpdateAll();
    fading->SetAlpha(0.0f);
    KitePanel::UpdateAll();
    ASSERT_EQ(panel->drawCalls->count, 1);
    EXPECT_EQ(panel->drawCalls->GetAt(0)->GetTriangleCount(), 2);
    EXPECT_EQ(fading->drawCall.Get(), nullptr);
    EXPECT_EQ(shown->drawCall.Get(), panel->drawCalls->GetAt(0).Get());
}

// A panel shown by fading it in from nothing draws its widgets, and those of the panels below it, once its
// alpha rises: the widgets drawn while it was faded out drew nothing.
TEST_F(KitePanelDrawingTest, APanelFadedBackInDrawsItsWidgetsAndThoseOfThePanelsBelowIt)
{
    FlatQuadWidget* own = Quad("own", 1, 0.0f);
    KitePanel* inner = MakeWith<KitePanel>("inner", panel->GetGameObject());
    FlatQuadWidget* nested = MakeWith<FlatQuadWidget>("nested", inner->GetGameObject());
    nested->SetDimensions(10, 10);
    panel->SetAlpha(0.0f);
    KitePanel::UpdateAll();
    ASSERT_EQ(own->drawCall.Get(), nullptr);
    ASSERT_EQ(nested->drawCall.Get(), nullptr);

    panel->SetAlpha(1.0f);
    KitePanel::UpdateAll();
    EXPECT_NE(own->drawCall.Get(), nullptr);
    EXPECT_NE(nested->drawCall.Get(), nullptr);
}

// A widget faded in from nothing has the widgets below it draw again, as a panel does: the health bars of a
// battle panel that fades in drew nothing until their fill moved.
TEST_F(KitePanelDrawingTest, AWidgetFadedBackInDrawsTheWidgetsBelowIt)
{
    FlatQuadWidget* parent = Quad("parent", 1, 0.0f);
    FlatQuadWidget* child = MakeWith<FlatQuadWidget>("child", parent->GetGameObject());
    child->SetDimensions(10, 10);
    parent->SetAlpha(0.0f);
    KitePanel::UpdateAll();
    ASSERT_EQ(child->drawCall.Get(), nullptr);

    parent->SetAlpha(1.0f);
    KitePanel::UpdateAll();
    EXPECT_NE(child->drawCall.Get(), nullptr);
}
} // namespace
} // namespace Game
