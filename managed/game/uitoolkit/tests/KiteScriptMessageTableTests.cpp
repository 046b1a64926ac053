#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The event cameras run the frame loop from their messages; panels, roots and key navigation keep their
// lists from enabling and disabling, and widgets join their panels so; panels update once a frame; draw calls keep
// their materials from their lifecycle and clip just before they render; a started widget without a panel looks
// for one every frame, and key navigation selects its object at start; tweens, springs and scroll views move every
// frame and progress bars report changes once started.
TEST(KiteScriptMessageTable, TheEngineSendsTheseMessagesToTheToolkit)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/uitoolkit/"),
              (std::vector<std::string>{"DepthByHeight.Update",
                                        "KiteButtonColor.Awake",
                                        "KiteButtonColor.OnDisable",
                                        "KiteButtonColor.OnEnable",
                                        "KiteButtonColor.Start",
                                        "KiteButtonKeys.OnEnable",
                                        "KiteButtonMessage.OnEnable",
                                        "KiteButtonMessage.Start",
                                        "KiteButtonTweenReaction.OnDisable",
                                        "KiteButtonTweenReaction.OnEnable",
                                        "KiteButtonTweenReaction.Start",
                                        "KiteCenterScrollViewOnChild.OnDisable",
                                        "KiteCenterScrollViewOnChild.OnEnable",
                                        "KiteCenterScrollViewOnChild.Start",
                                        "KiteDragScrollView.OnDisable",
                                        "KiteDragScrollView.OnEnable",
                                        "KiteDragScrollView.Start",
                                        "KiteGrid.Start",
                                        "KiteGrid.Update",
                                        "KiteKeyNavigation.OnDisable",
                                        "KiteKeyNavigation.OnEnable",
                                        "KiteKeyNavigation.Start",
                                        "KitePanel.LateUpdate",
                                        "KitePanel.OnDisable",
                                        "KitePanel.OnEnable",
                                        "KiteProgressBar.Start",
                                        "KiteRoot.OnDisable",
                                        "KiteRoot.OnEnable",
                                        "KiteScrollView.Awake",
                                        "KiteScrollView.LateUpdate",
                                        "KiteSpringPanel.Start",
                                        "KiteSpringPanel.Update",
                                        "KiteSpringPosition.Start",
                                        "KiteSpringPosition.Update",
                                        "KiteSpriteAnimation.Start",
                                        "KiteSpriteAnimation.Update",
                                        "KiteTable.Start",
                                        "KiteTable.Update",
                                        "KiteTweenBase.Update",
                                        "KiteTweenPosition.Awake",
                                        "KiteWidget.OnDisable",
                                        "KiteWidget.OnEnable",
                                        "KiteWidget.Start",
                                        "KiteWidget.Update",
                                        "UICamera.Awake",
                                        "UICamera.LateUpdate",
                                        "UICamera.OnDisable",
                                        "UICamera.OnEnable",
                                        "UICamera.Start",
                                        "UICamera.Update",
                                        "UIDrawCall.Awake",
                                        "UIDrawCall.OnDestroy",
                                        "UIDrawCall.OnDisable",
                                        "UIDrawCall.OnEnable",
                                        "UIDrawCall.OnWillRenderObject"}));
}
