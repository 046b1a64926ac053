#include <gtest/gtest.h>

#include "managed/engine/GUILayoutCell.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/game/services/ScreenDebugPanel.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::GUILayoutCell;
using TessalyEngine::GUILayoutCellGroup;

// The panel on a 1280 × 720 screen, drawn once.
class ScreenDebugPanelTest : public ServicesTest
{
protected:
    ScreenDebugPanelTest()
    {
        previousWidth = TessalyEngine::Screen::GetWidth();
        previousHeight = TessalyEngine::Screen::GetHeight();
        GameTestWorld::SetScreenSize(1280, 720);
        panel =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Debug panel"))->AddComponent<ScreenDebugPanel>();
        world.Step();
        GameTestWorld::RepaintGUI();
    }
    ~ScreenDebugPanelTest() override { GameTestWorld::SetScreenSize(previousWidth, previousHeight); }

    GUILayoutCellGroup* Root()
    {
        return TessalyEngine::GUILayoutUtility::SelectCache(panel->GetInstanceID(), false)->currentGroup;
    }

    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
    ScreenDebugPanel* panel = nullptr;
};

// The layout spans the screen's 720 pixels while the panel is drawn at twice its size, so the last space
// takes the half the scale pushes below the screen.
TEST_F(ScreenDebugPanelTest, OnASevenHundredTwentyPixelScreenThePanelIsDrawnAtTwiceItsSize)
{
    const TessalyEngine::Matrix4x4 matrix = GameTestWorld::GUIMatrix();
    EXPECT_EQ(matrix.m00, 2.0f);
    EXPECT_EQ(matrix.m11, 2.0f);
    EXPECT_EQ(matrix.m22, 1.0f);
    EXPECT_EQ(matrix.m03, 0.0f);
    EXPECT_EQ(matrix.m13, 0.0f);
    EXPECT_EQ(matrix.m10, 0.0f) << "no rotation";

    GUILayoutCellGroup* root = Root();
    ASSERT_EQ(root->children->Count(), 2) << "the scroll view and the space after it";
    GUILayoutCell* space = (*root->children)[1];
    EXPECT_EQ(space->minimumHeight, 360.0f);
    EXPECT_EQ(space->maximumHeight, 360.0f);
    auto* view = static_cast<GUILayoutCellGroup*>((*root->children)[0].Get());
    EXPECT_EQ(view->placedRect.height, 360.0f);
    // 32 plain buttons, the tier, the four counter and threshold buttons, spending, the gap of 30 and the
    // reset.
    ASSERT_EQ(view->children->Count(), 40);
    EXPECT_EQ((*view->children)[38]->minimumHeight, 30.0f);
    EXPECT_EQ((*view->children)[38]->maximumHeight, 30.0f);
}
} // namespace
} // namespace Game
