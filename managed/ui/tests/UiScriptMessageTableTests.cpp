#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// Every UI component has the life-cycle hooks of its base; raycasters register while enabled, modules
// join their event system's list while enabled, and the event system runs input every frame and pauses
// on a desktop system's focus loss; graphics follow their canvas and mark themselves
// dirty, mesh effects rebuild their graphic as they come and go, and
// rectangle masks and the graphics they clip follow the hierarchy; texts are tracked by their font while
// enabled; layout groups, elements and fitters mark their layout as they and their children change, and canvas
// scalers rescale their canvas every frame.
TEST(UiScriptMessageTable, TheEngineSendsTheseMessagesToTheUiPackage)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/ui/"),
              (std::vector<std::string>{"AspectRatioFitter.OnDisable",
                                        "AspectRatioFitter.OnEnable",
                                        "AspectRatioFitter.OnRectTransformDimensionsChange",
                                        "CanvasScaler.OnDisable",
                                        "CanvasScaler.OnEnable",
                                        "CanvasScaler.Update",
                                        "ContentSizeFitter.OnDisable",
                                        "ContentSizeFitter.OnEnable",
                                        "ContentSizeFitter.OnRectTransformDimensionsChange",
                                        "EventSystem.OnApplicationFocus",
                                        "EventSystem.OnDisable",
                                        "EventSystem.OnEnable",
                                        "EventSystem.Update",
                                        "InputModuleBase.OnDisable",
                                        "InputModuleBase.OnEnable",
                                        "LayoutElement.OnBeforeTransformParentChanged",
                                        "LayoutElement.OnDidApplyAnimationProperties",
                                        "LayoutElement.OnDisable",
                                        "LayoutElement.OnEnable",
                                        "LayoutElement.OnTransformParentChanged",
                                        "LayoutGroupBase.OnDidApplyAnimationProperties",
                                        "LayoutGroupBase.OnDisable",
                                        "LayoutGroupBase.OnEnable",
                                        "LayoutGroupBase.OnRectTransformDimensionsChange",
                                        "LayoutGroupBase.OnTransformChildrenChanged",
                                        "MaskableUiGraphic.OnCanvasHierarchyChanged",
                                        "MaskableUiGraphic.OnDisable",
                                        "MaskableUiGraphic.OnEnable",
                                        "MaskableUiGraphic.OnTransformParentChanged",
                                        "MeshEffectBase.OnDidApplyAnimationProperties",
                                        "MeshEffectBase.OnDisable",
                                        "MeshEffectBase.OnEnable",
                                        "RaycasterBase.OnDisable",
                                        "RaycasterBase.OnEnable",
                                        "RectMask2D.OnCanvasHierarchyChanged",
                                        "RectMask2D.OnDisable",
                                        "RectMask2D.OnEnable",
                                        "RectMask2D.OnTransformParentChanged",
                                        "Text.OnDisable",
                                        "Text.OnEnable",
                                        "UiBehaviourBase.Awake",
                                        "UiBehaviourBase.OnBeforeTransformParentChanged",
                                        "UiBehaviourBase.OnCanvasGroupChanged",
                                        "UiBehaviourBase.OnCanvasHierarchyChanged",
                                        "UiBehaviourBase.OnDestroy",
                                        "UiBehaviourBase.OnDidApplyAnimationProperties",
                                        "UiBehaviourBase.OnDisable",
                                        "UiBehaviourBase.OnEnable",
                                        "UiBehaviourBase.OnRectTransformDimensionsChange",
                                        "UiBehaviourBase.OnTransformParentChanged",
                                        "UiBehaviourBase.Start",
                                        "UiGraphicBase.OnBeforeTransformParentChanged",
                                        "UiGraphicBase.OnCanvasHierarchyChanged",
                                        "UiGraphicBase.OnDidApplyAnimationProperties",
                                        "UiGraphicBase.OnDisable",
                                        "UiGraphicBase.OnEnable",
                                        "UiGraphicBase.OnRectTransformDimensionsChange",
                                        "UiGraphicBase.OnTransformParentChanged"}));
}
