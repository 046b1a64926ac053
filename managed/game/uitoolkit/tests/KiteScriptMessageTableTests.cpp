#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The event cameras run the frame loop from their messages; panels, roots and key navigation keep their
// lists from enabling and disabling, and widgets join their panels so; panels update once a frame; draw calls keep
// their materials from their lifecycle and clip just before they render; a started widget without a panel looks
// for one every frame, and key navigation selects its object at start; tweens, springs and scroll views move every
// frame and progress bars report changes once started; typewriters reveal every frame from their enabling; anchors
// register for screen changes, place themselves at start and every frame, and unregister when destroyed; labels
// hear of rebuilt font textures while enabled; dragged items find their colliders on waking, wait out their hold
// delay every frame and drop when disabled, drag roots hold their place from waking until destroyed, dragged
// objects and cameras glide on every frame, camera drags find their camera on waking, and
// colour pickers paint their palette at start and free it when destroyed; input fields take the keyboard's text
// every frame and let it go when disabled.
namespace
{
const std::vector<std::string> kToolkitMessages = {"DepthByHeight.Update",
                                                   "KiteActiveAnimation.Start",
                                                   "KiteActiveAnimation.Update",
                                                   "KiteAnchor.Awake",
                                                   "KiteAnchor.OnDestroy",
                                                   "KiteAnchor.Start",
                                                   "KiteAnchor.Update",
                                                   "KiteButtonColor.Awake",
                                                   "KiteButtonColor.OnDisable",
                                                   "KiteButtonColor.OnEnable",
                                                   "KiteButtonColor.Start",
                                                   "KiteButtonColorAux.Awake",
                                                   "KiteButtonColorAux.OnDisable",
                                                   "KiteButtonColorAux.OnEnable",
                                                   "KiteButtonColorAux.Start",
                                                   "KiteButtonKeys.OnEnable",
                                                   "KiteButtonMessage.OnEnable",
                                                   "KiteButtonMessage.Start",
                                                   "KiteButtonTweenReaction.OnDisable",
                                                   "KiteButtonTweenReaction.OnEnable",
                                                   "KiteButtonTweenReaction.Start",
                                                   "KiteCenterScrollViewOnChild.OnDisable",
                                                   "KiteCenterScrollViewOnChild.OnEnable",
                                                   "KiteCenterScrollViewOnChild.Start",
                                                   "KiteColorPicker.OnDestroy",
                                                   "KiteColorPicker.Start",
                                                   "KiteDebugLog.OnGUI",
                                                   "KiteDragAndDropContainer.Start",
                                                   "KiteDragAndDropItem.Awake",
                                                   "KiteDragAndDropItem.OnDisable",
                                                   "KiteDragAndDropItem.Start",
                                                   "KiteDragAndDropItem.Update",
                                                   "KiteDragAndDropRoot.Awake",
                                                   "KiteDragAndDropRoot.OnDestroy",
                                                   "KiteDragCamera.Awake",
                                                   "KiteDragObject.OnDisable",
                                                   "KiteDragObject.OnEnable",
                                                   "KiteDragObject.Update",
                                                   "KiteDragScrollView.OnDisable",
                                                   "KiteDragScrollView.OnEnable",
                                                   "KiteDragScrollView.Start",
                                                   "KiteDraggableCamera.Start",
                                                   "KiteDraggableCamera.Update",
                                                   "KiteGrid.Start",
                                                   "KiteGrid.Update",
                                                   "KiteImageButton.OnEnable",
                                                   "KiteImageButton.OnValidate",
                                                   "KiteKeyNavigation.OnDisable",
                                                   "KiteKeyNavigation.OnEnable",
                                                   "KiteKeyNavigation.Start",
                                                   "KitePanel.LateUpdate",
                                                   "KitePanel.OnDisable",
                                                   "KitePanel.OnEnable",
                                                   "KiteProgressBar.Start",
                                                   "KitePropertyBinding.FixedUpdate",
                                                   "KitePropertyBinding.LateUpdate",
                                                   "KitePropertyBinding.Start",
                                                   "KitePropertyBinding.Update",
                                                   "KiteRoot.OnDisable",
                                                   "KiteRoot.OnEnable",
                                                   "KiteScrollView.Awake",
                                                   "KiteScrollView.LateUpdate",
                                                   "KiteSlider.Update",
                                                   "KiteSpringPanel.Start",
                                                   "KiteSpringPanel.Update",
                                                   "KiteSpringPosition.Start",
                                                   "KiteSpringPosition.Update",
                                                   "KiteSpriteAnimation.Start",
                                                   "KiteSpriteAnimation.Update",
                                                   "KiteTable.Start",
                                                   "KiteTable.Update",
                                                   "KiteTessaly2DSprite.Update",
                                                   "KiteTessaly2DSpriteAnimation.Start",
                                                   "KiteTessaly2DSpriteAnimation.Update",
                                                   "KiteTweenBase.Update",
                                                   "KiteTweenPosition.Awake",
                                                   "KiteTypewriterEffect.OnDisable",
                                                   "KiteTypewriterEffect.OnEnable",
                                                   "KiteTypewriterEffect.Update",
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
                                                   "UIDrawCall.OnWillRenderObject",
                                                   "UIInput.OnDisable",
                                                   "UIInput.Update",
                                                   "UILabel.OnDisable",
                                                   "UILabel.OnEnable",
                                                   "UILabel.Update"};
} // namespace

TEST(KiteScriptMessageTable, TheEngineSendsTheseMessagesToTheToolkit)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/uitoolkit/"), kToolkitMessages);
}
